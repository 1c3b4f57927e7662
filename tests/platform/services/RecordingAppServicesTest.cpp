#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "platform/services/RecordingAppServices.h"

namespace engine {
namespace {

TEST(RecordingAppServicesTest, RecordsAcceptedUrlsInOrderAndLogsEachRefusal) {
    testkit::LogCapture log;
    RecordingAppServices services;
    EXPECT_TRUE(services.openUrl("https://tinybistro.example/more"));
    EXPECT_FALSE(services.openUrl("file:///home/kid"));
    EXPECT_TRUE(services.openUrl("HTTP://tinybistro.example/help"));
    EXPECT_FALSE(services.openUrl("javascript:alert(1)"));
    // The recorded text is the URL as given, with the upper-case scheme untouched.
    EXPECT_EQ(services.openedUrls(),
              (std::vector<std::string>{"https://tinybistro.example/more", "HTTP://tinybistro.example/help"}));
    // Four calls, two of them refused, give two lines, so accepted URLs are not logged.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(RecordingAppServicesTest, StartsAsAnOfflineHeadlessGameThatWasNotAskedToQuit) {
    RecordingAppServices services;
    EXPECT_EQ(services.applicationId(), "com.tinybistro.game");
    EXPECT_EQ(services.platformKind(), PlatformKind::Headless);
    EXPECT_FALSE(services.internetReachable());
    EXPECT_FALSE(services.quitRequested());
    EXPECT_FALSE(services.fullScreen());
    EXPECT_EQ(services.orientation(), Orientation::Landscape);

    // quit() just raises a flag here, so the test process carries on and can read it.
    services.quit();
    EXPECT_TRUE(services.quitRequested());
}

}  // namespace
}  // namespace engine
