#include "client/Target.h"

#include <gtest/gtest.h>

#include "base/Failure.h"
#include "client/Hub.h"
#include "kit/Listener.h"
#include "kit/TempDir.h"

namespace ctl {
namespace {

std::string Read(const std::string& url) {
  Target target;
  SetUrl(target, url);
  return target.host + " " + target.port + (target.tls ? " tls" : "");
}

TEST(Target, IsReadFromAUrl) {
  EXPECT_EQ(Read("http://board:8080"), "board 8080");
  EXPECT_EQ(Read("http://board"), "board 5080");
  EXPECT_EQ(Read("https://10.0.0.7:443/"), "10.0.0.7 443 tls");
  EXPECT_EQ(Read("https://[::1]:5080"), "::1 5080 tls");
}

// It takes the connection, and says nothing.
TEST(Target, AHubThatDoesNotAnswerIsNotReachable) {
  EXPECT_EQ(Target().patience, std::chrono::seconds(30));
  const Listener silent;
  Target target;
  SetUrl(target, "http://127.0.0.1:" + std::to_string(silent.Port()));
  target.patience = std::chrono::seconds(1);
  try {
    Hub(target).Get("/api/bus");
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Status(), 3);
    EXPECT_NE(std::string(failure.what()).find("no answer within 1 s"), std::string::npos);
  }
}

TEST(Target, OtherUrlsAreRefused) {
  for (const char* url : {"board", "ftp://board", "http://", "http://board/api", "http://board:x",
                          "http://[::1", "http://board:"})
    EXPECT_THROW(Read(url), Failure) << url;
}

TEST(Target, ASecretInAUrlIsRefusedAndNotRepeated) {
  try {
    Read("http://operator:hush@board");
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()).find("hush"), std::string::npos) << failure.what();
  }
}

TEST(Target, HasItsTokenFromAFile) {
  const TempDir folder;
  EXPECT_EQ(ReadToken(folder.Write("token", "secret\r\nmore\n")), "secret");
  EXPECT_THROW(ReadToken(folder.Write("empty", "\n")), Failure);
  EXPECT_THROW(ReadToken(folder.Path("missing")), Failure);
}

}  // namespace
}  // namespace ctl
