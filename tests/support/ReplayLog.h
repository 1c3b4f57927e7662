#pragma once

// Reading what the game binary printed for a replay with --log: the lines
// without their times, the dumps the script took, one object's dump line.
#include <sstream>
#include <string>
#include <vector>

namespace engine::testkit::replaylog {

// A printed line without its "[12.345] " time.
inline std::string untimed(const std::string& line) {
    const auto close = line.find("] ");
    return line.starts_with("[") && close != std::string::npos ? line.substr(close + 2) : line;
}

// What a printer wrote into out since the last call, line by line with the times.
inline std::vector<std::string> takePrinted(std::ostringstream& out) {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    out.str("");
    return lines;
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(untimed(line));
    return lines;
}

// The lines of the n-th dump in the log (from 0), each without its "dump: ".
inline std::vector<std::string> dumpNumber(const std::vector<std::string>& lines, int n) {
    std::vector<std::string> dump;
    int seen = -1;
    for (const std::string& line : lines) {
        if (line.starts_with("dump: == dump at ")) ++seen;
        if (seen == n && line.starts_with("dump: ")) dump.push_back(line.substr(6));
        if (seen > n) break;
    }
    return dump;
}

// The dump line of the object at path, or "" when it is not there.
inline std::string objectLine(const std::vector<std::string>& dump, const std::string& path) {
    for (const std::string& line : dump)
        if (line.starts_with(path + " active=")) return line;
    return "";
}

// The world position written in a dump line, "pos=(x, y, z)"; zeros when there is none.
struct DumpPosition {
    float x = 0, y = 0, z = 0;
};
inline DumpPosition positionIn(const std::string& line) {
    DumpPosition p;
    const auto at = line.find(" pos=(");
    if (at == std::string::npos) return p;
    std::istringstream in(line.substr(at + 6));
    char comma = 0;
    in >> p.x >> comma >> p.y >> comma >> p.z;
    return p;
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first of these steps that the lines do not show in this order (other
// lines may come between them); "" when every one came.
inline std::string firstMissingStep(const std::vector<std::string>& lines, const std::vector<std::string>& steps) {
    std::size_t next = 0;
    for (const std::string& line : lines)
        if (next < steps.size() && line == steps[next]) ++next;
    return next < steps.size() ? steps[next] : "";
}

}  // namespace engine::testkit::replaylog
