#include "headless/SoundLengths.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace headless {

namespace {

// A name from scene content must stay inside the sounds folder.
bool safeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

double SoundLengths::operator()(const std::string& name) {
    const auto it = m_cache.find(name);
    if (it != m_cache.end()) return it->second;
    const double length = read(name);
    m_cache.emplace(name, length);
    return length;
}

double SoundLengths::read(const std::string& name) const {
    if (!safeName(name)) return kDefaultSeconds;
    std::ifstream in(m_dir / (name + ".json"), std::ios::binary);
    if (!in) return kDefaultSeconds;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return kDefaultSeconds;
    const auto length = doc.find("length");
    if (length == doc.end() || !length->is_number()) return kDefaultSeconds;
    const double seconds = length->get<double>();
    // A negative end would make the backend take the clip for a loop.
    return std::isfinite(seconds) && seconds >= 0 ? seconds : kDefaultSeconds;
}

}  // namespace headless
