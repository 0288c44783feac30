/*
 * Runs WebRequests against local servers and checks that a request ends in one callback, or in
 * none once it is cancelled or its WebRequests is destroyed. Get and Post return at once, and
 * handlers run later from CompleteFinished, so the fixture's waits keep calling it until their
 * condition holds. The fixture records the callback count and the latest answer, which the tests
 * then inspect. Workers are waited for separately, since an answer can be delivered before its
 * worker has ended.
 */
#include "platform/services/WebRequests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/LoopbackServer.h"

namespace {

using platform::WebRequests;
using platform::WebResponse;
using platform::WebTimeouts;
using Outcome = WebResponse::Outcome;
using testing_support::LoopbackServer;
using testing_support::PumpUntil;
using testing_support::FloodServer;
using testing_support::SilentServer;

// Kept small so that a test waiting for a request to fail does not hold up the run.
constexpr WebTimeouts kShort{1.0f, 0.3f};

class WebRequestsTest : public ::testing::Test {
 protected:
  // Starts a GET and records its answer.
  WebRequests::Id Get(const std::string& url, WebTimeouts timeouts = {}) {
    return web.Get(url, timeouts, [this](const WebResponse& response) {
      ++calls;
      answer = response;
    });
  }
  bool Finish() {
    // The count is not cleared here: a test that sends several requests must zero it before each
    // one, or this returns at once on the previous answer.
    return PumpUntil([this] { web.CompleteFinished(); }, [this] { return calls > 0; });
  }
  bool WorkersFreed() {
    return PumpUntil([this] { web.CompleteFinished(); }, [this] { return web.Workers() == 0; });
  }

  WebRequests web;
  int calls = 0;
  std::optional<WebResponse> answer;
};

TEST_F(WebRequestsTest, AnAnswerOfAnyStatusArrivesOnTheMainThreadsCall) {
  LoopbackServer server;
  server.Answer("/ip", 200, "203.0.113.7");
  server.Answer("/gone", 404, "no such page");
  server.Start();

  struct Case {
    std::string path;
    int status;
    std::string body;
    bool succeeded;
  };
  // A 404 still has the outcome Ok, because an answer did arrive; Succeeded looks at the status as
  // well and is false for it.
  for (const Case& c : {Case{"/ip", 200, "203.0.113.7", true}, Case{"/gone", 404, "no such page", false}}) {
    SCOPED_TRACE(c.path);
    calls = 0;
    const auto id = Get(server.Url(c.path));
    EXPECT_TRUE(web.Pending(id));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(web.Pending(id));
    EXPECT_EQ(answer->outcome, Outcome::Ok);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->body, c.body);
    EXPECT_EQ(answer->Succeeded(), c.succeeded);
  }
  EXPECT_TRUE(WorkersFreed());
}

TEST_F(WebRequestsTest, PostSendsItsBodyAndType) {
  LoopbackServer server;
  server.server().Post("/events", [](const httplib::Request& request, httplib::Response& response) {
    // Echoes the received type and body joined by a bar, so one comparison covers both, including
    // the body's trailing newline.
    response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
  });
  server.Start();
  web.Post(server.Url("/events"), "{\"a\":1}\n", "application/x-ndjson", {}, [this](const WebResponse& response) {
    ++calls;
    answer = response;
  });
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(answer->Succeeded());
  EXPECT_EQ(answer->body, "application/x-ndjson|{\"a\":1}\n");
}

TEST_F(WebRequestsTest, NoAddressIsOfflineAtTheNextCompletionWithoutAWorker) {
  for (const char* url : {"", "ftp://127.0.0.1/file", "file:///etc/passwd", "http://", "127.0.0.1:80"}) {
    SCOPED_TRACE(url);
    calls = 0;
    // Cleared so that the previous address's answer cannot satisfy the checks for this one.
    answer.reset();
    const auto id = Get(url);
    // Even an address that cannot be used gets a real id, so the caller can handle it like any
    // other request.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(web.Workers(), 0u);
    EXPECT_EQ(calls, 0) << "done runs from CompleteFinished, never inside Get";
    web.CompleteFinished();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(answer->outcome, Outcome::Offline);
    EXPECT_EQ(answer->error, "offline");
    EXPECT_FALSE(answer->Succeeded());
  }
}

TEST_F(WebRequestsTest, AClosedPortFailsWithTheTransportsText) {
  int port = 0;
  {
    LoopbackServer server;
    server.Start();
    // The scheme has a colon of its own, so the search runs from the end. Once the scope closes,
    // the server is gone and its port should refuse connections.
    port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
  }
  Get("http://127.0.0.1:" + std::to_string(port) + "/", kShort);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(answer->outcome, Outcome::Failed);
  EXPECT_FALSE(answer->error.empty());
}

TEST_F(WebRequestsTest, AServerThatNeverAnswersTimesOutAndItsWorkerIsFreed) {
  SilentServer silent;
  LoopbackServer hanging;
  hanging.Hang("/hang");
  hanging.Start();
  for (const std::string& url : {silent.Url("/"), hanging.Url("/hang")}) {
    SCOPED_TRACE(url);
    calls = 0;
    const auto id = Get(url, kShort);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer->outcome, Outcome::Timeout);
    EXPECT_EQ(answer->error, "timeout");
    EXPECT_FALSE(web.Pending(id));
    EXPECT_TRUE(WorkersFreed()) << "the timed-out connection is shut, not left to run";
  }
}

TEST_F(WebRequestsTest, ACancelledRequestNeverCompletesAndFreesItsWorker) {
  LoopbackServer server;
  server.Hang("/hang");
  server.Answer("/ip", 200, "198.51.100.1");
  server.Start();
  // The limit of 60 is long on purpose: if the worker is freed soon, the cancel did it and not a
  // timeout.
  const auto hung = Get(server.Url("/hang"), {2.0f, 60.0f});
  const auto quick = Get(server.Url("/ip"));
  web.Cancel(hung);
  // This one may already have its answer, but CompleteFinished has not run yet, so cancelling must
  // still drop it.
  web.Cancel(quick);
  EXPECT_FALSE(web.Pending(hung));
  EXPECT_FALSE(web.Pending(quick));
  EXPECT_TRUE(WorkersFreed());
  for (int frame = 0; frame < 10; ++frame) web.CompleteFinished();
  EXPECT_EQ(calls, 0);
  web.Cancel(hung);  // a second cancel, or one of a finished id, does nothing
  web.Cancel(0);
}

TEST_F(WebRequestsTest, ADoneHandlerMayCancelARequestFinishedInTheSameFrame) {
  int second = 0;
  WebRequests::Id later = 0;
  // Empty addresses need no worker, so both requests are ready for the same CompleteFinished. The
  // handler captures later by reference because that id is only assigned on the next line; it runs
  // first and must stop the second, leaving the count at 0.
  web.Get("", {}, [&](const WebResponse&) { web.Cancel(later); });
  later = web.Get("", {}, [&](const WebResponse&) { ++second; });
  web.CompleteFinished();
  EXPECT_EQ(second, 0);
}

TEST_F(WebRequestsTest, AnAnswerLargerThanTheLimitFails) {
  LoopbackServer server;
  // One byte over the limit, the smallest body that must be refused.
  server.Answer("/big", 200, std::string(WebRequests::kMaxBodyBytes + 1, 'x'));
  server.Start();
  Get(server.Url("/big"), {2.0f, 10.0f});
  ASSERT_TRUE(Finish());
  EXPECT_EQ(answer->outcome, Outcome::Failed);
  EXPECT_TRUE(answer->body.empty());
}

// cpp-httplib reads headers whole and buffers a body in chunks or without a
// length before any size check of its own. Each flood offers a little past
// its bound; the client must hang up early and say why.
struct Flood {
  // Becomes the last part of the test's name through the generator below, so it must be unique and
  // made of characters that GoogleTest accepts in names.
  const char* name;
  std::string head;
  std::string repeat;
  std::size_t total;
};

// WebRequestsTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WebFloodTest : public WebRequestsTest, public ::testing::WithParamInterface<Flood> {};

TEST_P(WebFloodTest, AnAnswerPastItsBoundFailsAsTooLargeWhateverItsShape) {
  FloodServer server(GetParam().head, GetParam().repeat, GetParam().total);
  Get(server.Url(), {2.0f, 10.0f});
  ASSERT_TRUE(Finish());
  EXPECT_EQ(answer->outcome, Outcome::Failed);
  // The header floods are held to a different bound, yet they report this same text with the body
  // limit in it.
  EXPECT_EQ(answer->error, "answer larger than " + std::to_string(WebRequests::kMaxBodyBytes) + " bytes");
  EXPECT_TRUE(answer->body.empty());
  EXPECT_TRUE(WorkersFreed());
}

// Must stay above kChunk, which is built from it: within one source file such objects are
// initialised from top to bottom.
const std::string kKilobyte(1024, 'x');
const std::string kChunk = "400\r\n" + kKilobyte + "\r\n";  // 0x400 = 1024 bytes

// The first two shapes go 256 KiB past the body limit. In TinyChunks each six-byte piece carries
// one byte of body, so twice the limit in raw bytes holds only a third of the limit as body:
// counting body bytes alone would let it through. OneEndlessHeader never finishes its line, so a
// check made per finished header would not stop it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WebFloodTest,
    ::testing::Values(
        Flood{"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", kChunk,
              WebRequests::kMaxBodyBytes + (256u << 10)},
        Flood{"UntilClose", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", kKilobyte,
              WebRequests::kMaxBodyBytes + (256u << 10)},
        Flood{"ManyHeaders", "HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(100, 'a') + "\r\n",
              WebRequests::kMaxHeaderBytes * 4},
        Flood{"OneEndlessHeader", "HTTP/1.1 200 OK\r\nX-Filler: ", kKilobyte, WebRequests::kMaxHeaderBytes * 4},
        // Tiny chunks: a small body with framing many times its size.
        Flood{"TinyChunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\nx\r\n",
              WebRequests::kMaxBodyBytes * 2}),
    [](const ::testing::TestParamInfo<Flood>& info) { return info.param.name; });

TEST_F(WebRequestsTest, AChunkedAnswerWithinTheBoundArrivesWhole) {
  const std::string body = "{\"in_eu\":\"false\"}";
  std::string chunks;
  // Chunk sizes are hexadecimal: 0x11 is 17, the length of body, so a change to the text needs a
  // new size here. A hundred chunks make 1700 bytes.
  for (int i = 0; i < 100; ++i) chunks += "11\r\n" + body + "\r\n";
  // The zero-sized chunk ends the answer. With nothing to repeat and a total of 0, the first
  // argument is the whole reply.
  FloodServer server("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunks + "0\r\n\r\n", "", 0);
  Get(server.Url(), {2.0f, 10.0f});
  ASSERT_TRUE(Finish());
  ASSERT_TRUE(answer->Succeeded()) << answer->error;
  EXPECT_EQ(answer->body.size(), body.size() * 100);
  EXPECT_EQ(answer->body.substr(0, body.size()), body);
}

TEST(WebRequestsLifetimeTest, DestroyingStopsRunningRequests) {
  LoopbackServer server;
  server.Hang("/hang");
  server.Start();
  bool called = false;
  {
    WebRequests web;
    // The server never answers and the limit is long, so the destructor has to end the request
    // itself. The flag lives outside the scope, which keeps the captured reference valid while web
    // is destroyed.
    web.Get(server.Url("/hang"), {2.0f, 60.0f}, [&](const WebResponse&) { called = true; });
  }
  EXPECT_FALSE(called);
}

}  // namespace
