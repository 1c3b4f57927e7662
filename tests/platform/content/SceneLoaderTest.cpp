/*
 * Holds one test that passes once the header compiles and links.
 */
#include <gtest/gtest.h>
#include "platform/content/JsonSceneSource.h"
TEST(Smoke, Builds) { SUCCEED(); }
