#include "desktop/InputRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using desktop::InputRecorder;

TEST(InputRecorderTest, WritesPressesDragsAndBackKeysInTimeOrder) {
    std::ostringstream out;
    InputRecorder recorder(out, "recorded in a test\nsecond line");
    // Let go where it went down: a press and a release.
    recorder.press(0.5, {-2.5f, 1});
    recorder.release(0.6, {-2.5f, 1.0001f});
    // Let go elsewhere: one drag over the time held, with the back key that came meanwhile after it.
    recorder.press(1.0, {0, 0});
    recorder.back(1.25);
    EXPECT_EQ(out.str().find("drag"), std::string::npos) << "a held pointer's line waits for its release";
    recorder.release(1.5, {3.25f, -0.0001f});
    recorder.back(2);
    // Down and up elsewhere within one frame: the shortest drag a line can say.
    recorder.press(2.5, {1, 1});
    recorder.release(2.5, {2, 2});
    // Still down at the end: lifted where it is.
    recorder.press(3, {4, 4});
    recorder.back(3.2);
    recorder.finish(4);
    recorder.release(4.5, {1, 1});  // nothing is down any more

    EXPECT_EQ(out.str(),
              "# recorded in a test\n"
              "# second line\n"
              "0.500 press -2.500,1.000\n"
              "0.600 release\n"
              "1.000 drag 0.000,0.000 to 3.250,0.000 over 0.500\n"
              "1.250 back\n"
              "2.000 back\n"
              "2.500 drag 1.000,1.000 to 2.000,2.000 over 0.001\n"
              "3.000 press 4.000,4.000\n"
              "3.200 back\n"
              "4.000 release\n");
}

TEST(InputRecorderTest, RoundsTimesDownSoThatTheReplayReachesThemInTheSameFrame) {
    const struct {
        double runTime;
        const char* text;
    } cases[] = {
        {30 * (1.0 / 60.0), "0.500"},  // 0.49999999999999994
        {31 * (1.0 / 60.0), "0.516"},  // 0.5166..., never 0.517: that is after the frame began
        {1.0 / 60.0, "0.016"},        {0, "0.000"}, {12345.6789, "12345.678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(desktop::scriptTime(c.runTime), c.text);
    }
}

}  // namespace
