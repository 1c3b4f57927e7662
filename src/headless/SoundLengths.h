#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace headless {

// Clip lengths for the silent audio backend, from the top-level "length" of
// content/sounds/<name>.json; one second when the file or the number is not
// there or not usable. Each file is read once.
class SoundLengths {
public:
    static constexpr double kDefaultSeconds = 1.0;

    explicit SoundLengths(std::filesystem::path soundsDir) : m_dir(std::move(soundsDir)) {}

    double operator()(const std::string& name);

private:
    double read(const std::string& name) const;

    std::filesystem::path m_dir;
    std::map<std::string, double> m_cache;
};

}  // namespace headless
