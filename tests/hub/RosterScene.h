#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/PrefKeys.h"
#include "hub/CharacterHandler.h"
#include "menus/MenuScenes.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "support/LogCapture.h"

namespace roster_test {

inline constexpr int kChairs = 7;
inline constexpr int kFigures = game::CharacterHandler::kFigureCount;
inline constexpr float kSeatInterval = game::CharacterHandler::kSeatInterval;
inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kFirstDone = "First Time Character Done";
inline constexpr const char* kLaterDone = "Now Charcater Is Second Time";

// The hall's chairs and figures stand apart from the parent, so a copy left
// at its template's local place shows up as a wrong position.
inline const engine::Vec3 kChairsAt{100, 0, 0};
inline const engine::Vec3 kHallAt{-3, 2, 0};
inline const engine::Vec3 kTemplateScale{0.5f, 0.75f, 1};

inline engine::Vec3 chairLocal(int chair) { return {chair * 2.0f, 1 + chair * 0.5f, chair * 0.25f}; }
inline engine::Vec3 chairWorld(int chair) { return kChairsAt + chairLocal(chair); }
inline std::string figureName(int id) { return "Guest" + std::to_string(id); }

inline std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out + "]";
}
inline std::string vec(engine::Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// The hall as a scene file: the roster behaviour, seven chairs, the parent of
// the seated figures and the eight figure templates.
inline std::string hallText() {
    std::vector<std::string> chairRefs, chairs, figureRefs, figures;
    for (int k = 1; k <= kChairs; ++k) {
        const std::string name = "Chair" + std::to_string(k);
        chairRefs.push_back("\"Chairs/" + name + "\"");
        chairs.push_back(R"({"name": ")" + name + R"(", "position": )" + vec(chairLocal(k)) + "}");
    }
    for (int id = 1; id <= kFigures; ++id) {
        figureRefs.push_back("\"Figures/" + figureName(id) + "\"");
        figures.push_back(R"({"name": ")" + figureName(id) + R"(", "position": [)" + std::to_string(id) +
                          R"(, -5], "scale": )" + vec(kTemplateScale) + "}");
    }
    return R"({"objects": [
        {"name": "Roster", "components": [{"type": "CharacterHandler", "_ChairPos": )" +
           list(chairRefs) + R"(, "_Parent": "Hall", "_Character": )" + list(figureRefs) + R"(}]},
        {"name": "Chairs", "position": )" +
           vec(kChairsAt) + R"(, "children": )" + list(chairs) + R"(},
        {"name": "Hall", "position": )" +
           vec(kHallAt) + R"(},
        {"name": "Figures", "children": )" +
           list(figures) + "}]}";
}

struct Seat {
    std::string figure;
    engine::Vec3 position;
    engine::Vec3 scale;
    double at = 0;  // seconds after the hall's first frame
};

struct Visit {
    std::vector<Seat> seats;
    std::vector<std::string> lines;
    double doneAt = -1;  // when the routine's last line came
};

// Loads the hall from its scene file and watches it for four seconds, long
// enough for seven figures; every figure is recorded in the frame it appears.
class HallVisit {
public:
    HallVisit(engine::Engine& eng, engine::testkit::LogCapture& log) : m_eng(eng), m_log(log) {
        m_scenes.add("Selection", hallText());
        m_eng.setSceneSource(&m_scenes);
    }

    Visit run() {
        m_log.clear();
        Visit visit;
        EXPECT_TRUE(m_eng.loadSceneNow("Selection"));
        double firstFrame = -1;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            m_eng.step(kFrame);
            if (firstFrame < 0) firstFrame = m_eng.time().gameTime;
            record(visit, m_eng.time().gameTime - firstFrame);
        }
        visit.lines = m_log.lines();
        return visit;
    }

    game::CharacterHandler& handler() {
        auto* found = m_eng.scene().find("Roster")->findComponent<game::CharacterHandler>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Seats made after the visit's own routine, by calls from outside.
    std::vector<Seat> seats() {
        Visit visit;
        record(visit, 0);
        return visit.seats;
    }

private:
    void record(Visit& visit, double at) {
        const auto& children = m_eng.scene().find("Hall")->children();
        for (std::size_t i = visit.seats.size(); i < children.size(); ++i)
            visit.seats.push_back({children[i]->name(), children[i]->position(), children[i]->localScale(), at});
        if (visit.doneAt < 0)
            for (const std::string& line : m_log.lines())
                if (line == kFirstDone || line == kLaterDone) visit.doneAt = at;
    }

    engine::Engine& m_eng;
    engine::testkit::LogCapture& m_log;
    menus_test::TextScenes m_scenes;
};

// Chair k (from 1) holds the figure of ids[k - 1], mirrored on chairs 1 to 4.
inline void expectSeat(const Seat& seat, int chair, int id) {
    SCOPED_TRACE("chair " + std::to_string(chair));
    EXPECT_EQ(seat.figure, figureName(id));
    EXPECT_NEAR(seat.position.x, chairWorld(chair).x, 1e-4);
    EXPECT_NEAR(seat.position.y, chairWorld(chair).y, 1e-4);
    EXPECT_NEAR(seat.position.z, chairWorld(chair).z, 1e-4);
    const float facing = chair <= 4 ? -1.0f : 1.0f;
    EXPECT_EQ(seat.scale, (engine::Vec3{facing * kTemplateScale.x, kTemplateScale.y, kTemplateScale.z}));
}

// The figures of ids sit on chairs 1, 2, ... in order, the first in the hall's
// first frame and each next one a seat interval later (to the frame).
inline void expectSeatedInOrder(const Visit& visit, const std::vector<int>& ids) {
    ASSERT_EQ(visit.seats.size(), ids.size());
    for (std::size_t c = 0; c < ids.size(); ++c) {
        expectSeat(visit.seats[c], static_cast<int>(c + 1), ids[c]);
        EXPECT_NEAR(visit.seats[c].at, static_cast<double>(c) * kSeatInterval, kFrame + 1e-6) << "figure " << c;
    }
    EXPECT_NEAR(visit.doneAt, static_cast<double>(ids.size()) * kSeatInterval, kFrame + 1e-6);
}

inline std::array<int, kFigures> storedIds(const engine::PrefStore& prefs) {
    std::array<int, kFigures> ids{};
    for (int p = 0; p < kFigures; ++p) ids[p] = prefs.getInt(game::prefkeys::characterId(p), -1);
    return ids;
}

inline std::array<int, kFigures> storedStates(const engine::PrefStore& prefs) {
    std::array<int, kFigures> states{};
    for (int p = 0; p < kFigures; ++p) states[p] = prefs.getInt(game::prefkeys::characterState(p), -1);
    return states;
}

// A store as an earlier visit would have left it.
inline void storeRoster(engine::PrefStore& prefs, const std::array<int, kFigures>& ids, int count,
                        const std::array<int, kFigures>& states = {}) {
    prefs.setInt(game::prefkeys::FirstTime, 1);
    for (int p = 0; p < kFigures; ++p) {
        prefs.setInt(game::prefkeys::characterId(p), ids[p]);
        prefs.setInt(game::prefkeys::characterState(p), states[p]);
    }
    prefs.setInt(game::prefkeys::ActiveCharacter, count);
}

}  // namespace roster_test
