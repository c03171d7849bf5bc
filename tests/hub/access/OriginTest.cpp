#include "access/Origin.h"

#include <gtest/gtest.h>

namespace hub::access {
namespace {

bool IsOwn(std::string_view origin, std::string_view scheme, std::string_view host) {
  return IsOwnOrigin(origin, scheme, host, AbsentOrigin::kAllowed);
}

TEST(Origin, IsExactlyTheSchemeAndTheHost) {
  EXPECT_TRUE(IsOwn("http://localhost:5080", "http", "localhost:5080"));
  EXPECT_TRUE(IsOwn("http://[::1]:5080", "http", "[::1]:5080"));
  EXPECT_TRUE(IsOwn("https://bench.local", "https", "bench.local"));
}

TEST(Origin, ForeignOnesAreRefused) {
  for (const char* origin : {"http://evil.example", "http://evil.example:5080", "https://localhost",
                             "http://127.0.0.1:5080", "http://[::1]:5080"})
    EXPECT_FALSE(IsOwn(origin, "http", "localhost:5080")) << origin;
}

TEST(Origin, NullAndEmptyOnesAreRefused) {
  EXPECT_FALSE(IsOwn("null", "http", "localhost:5080"));
  EXPECT_FALSE(IsOwn("null", "http", "null"));
  EXPECT_FALSE(IsOwn("", "http", "localhost:5080"));
  EXPECT_FALSE(IsOwn("", "", ""));
  EXPECT_FALSE(IsOwn("http://", "http", ""));
}

TEST(Origin, LookAlikesAreRefused) {
  for (const char* origin : {"http://localhost:5080.evil.example",
                             "http://localhost:50800",
                             "http://localhost:508",
                             "http://localhost",
                             "http://localhost:5080/",
                             "http://localhost:5080 ",
                             " http://localhost:5080",
                             "http://localhost:5080@evil.example",
                             "http://evil.example@localhost:5080",
                             "http://xlocalhost:5080",
                             "HTTP://localhost:5080",
                             "http://LOCALHOST:5080",
                             "http:/localhost:5080",
                             "http:localhost:5080",
                             "https://localhost:5080",
                             "httpx://localhost:5080",
                             "localhost:5080",
                             "file://",
                             "http://localhost:5080, http://localhost:5080",
                             "http://localhost:5080 http://evil.example",
                             "http://localhost.:5080",
                             "chrome-extension://localhost:5080"})
    EXPECT_FALSE(IsOwn(origin, "http", "localhost:5080")) << origin;
}

TEST(Origin, AnHttpsPageIsNotOfTheHttpHub) {
  EXPECT_FALSE(IsOwn("https://bench.local", "http", "bench.local"));
  EXPECT_FALSE(IsOwn("http://bench.local", "https", "bench.local"));
}

TEST(Origin, AnAbsentOneIsAllowedWhereTheCallerSaysSo) {
  EXPECT_TRUE(IsOwnOrigin(std::nullopt, "http", "localhost:5080", AbsentOrigin::kAllowed));
  EXPECT_FALSE(IsOwnOrigin(std::nullopt, "http", "localhost:5080", AbsentOrigin::kRefused));
}

}  // namespace
}  // namespace hub::access
