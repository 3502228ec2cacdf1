#pragma once
// A collector on 127.0.0.1 that checks each request as the real service would: the signature of
// the exact body bytes, gzip, a JSON array of events with the default annotations. It keeps every
// event it accepted. It can also stay silent (no response), answer with a chosen status, or take a
// batch in and then hold back its answer (a collector whose answer is lost on the way).
// Debian's cpp-httplib is built with zlib and unpacks a gzip body before the handler sees it (and
// answers 400 to one that is not gzip). The signed bytes are then made again with zlib's default
// settings, which give the same stream for the same text, and the signature is checked on those.
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace analytics_test {

inline constexpr const char* GAME_KEY = "5c6bcb5402204249437fb5a7a80a4959";
inline constexpr const char* SECRET_KEY = "16813a12f718bc5c620f56944e1abc3ea13ccbac";

class LoopbackCollector {
public:
    LoopbackCollector() {
        server.Post(R"(/v2/([0-9a-zA-Z]+)/(init|events))", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackCollector() {
        silentFor = 0;
        holdAnswers = false;
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::vector<nlohmann::json> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::vector<std::string> Problems() {
        std::lock_guard lock(mutex);
        return problems;
    }
    std::vector<size_t> BatchSizes() {
        std::lock_guard lock(mutex);
        return batchSizes;
    }
    // The events of each accepted batch, and of each refused one, in the order they came.
    std::vector<std::vector<nlohmann::json>> Batches() {
        std::lock_guard lock(mutex);
        return batches;
    }
    std::vector<std::vector<nlohmann::json>> RefusedBatches() {
        std::lock_guard lock(mutex);
        return refused;
    }
    // Requests taken in whose answer is being held back now.
    int HeldAnswers() const { return heldAnswers.load(); }
    int EventRequests() const { return eventRequests.load(); }
    // Waits until at least `count` events came in, or `limit` passed.
    bool WaitForEvents(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Events().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Events().size() >= count;
    }

    std::atomic<int> status{200};     // what the events endpoint answers
    std::atomic<int> silentFor{0};    // seconds to hold each request without an answer (0: answer)
    std::atomic<bool> holdAnswers{false};  // take accepted batches in, then answer only once this is false

private:
    static std::string Signature(const std::string& body) {
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha256(), SECRET_KEY, static_cast<int>(std::char_traits<char>::length(SECRET_KEY)),
             reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &length);
        std::string out(4 * ((length + 2) / 3), '\0');
        out.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), mac, static_cast<int>(length))));
        return out;
    }
    static std::string Gzip(const std::string& in) {
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&z, static_cast<uLong>(in.size())), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }
    static bool Gunzip(const std::string& in, std::string& out) {
        z_stream z{};
        if (inflateInit2(&z, 15 + 16) != Z_OK) return false;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        char chunk[8192];
        int code;
        do {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            code = inflate(&z, Z_NO_FLUSH);
            out.append(chunk, sizeof chunk - z.avail_out);
        } while (code == Z_OK);
        inflateEnd(&z);
        return code == Z_STREAM_END;
    }
    void Problem(const std::string& p) {
        std::lock_guard lock(mutex);
        problems.push_back(p);
    }
    void Handle(const httplib::Request& req, httplib::Response& res) {
        bool isEvents = req.matches[2] == "events";
        if (isEvents) ++eventRequests;
        for (int waited = 0; waited < silentFor.load() * 100; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (req.matches[1] != GAME_KEY) return Problem("game key in the path: " + std::string(req.matches[1]));
        if (req.get_header_value("Content-Encoding") != "gzip") return Problem("not gzip");
        if (req.get_header_value("Content-Type") != "application/json") return Problem("not JSON");
        bool stillPacked = req.body.size() >= 2 && static_cast<unsigned char>(req.body[0]) == 0x1f &&
                           static_cast<unsigned char>(req.body[1]) == 0x8b;
        std::string json, packed;
        if (stillPacked) {
            packed = req.body;
            if (!Gunzip(packed, json)) return Problem("body is not gzip");
        } else {
            json = req.body;
            packed = Gzip(json);
        }
        if (req.get_header_value("Authorization") != Signature(packed)) {
            res.status = 401;
            return Problem("bad signature");
        }
        nlohmann::json body = nlohmann::json::parse(json, nullptr, false);
        if (!isEvents) {
            if (!body.is_object() || body.value("sdk_version", "") != "rest api v2") Problem("init body");
            res.set_content(R"({"enabled":true,"server_ts":)" + std::to_string(std::time(nullptr)) + "}", "application/json");
            return;
        }
        if (!body.is_array()) {
            res.status = 400;
            return Problem("events body is not an array");
        }
        for (auto& e : body) {
            for (const char* field : {"v", "user_id", "client_ts", "sdk_version", "os_version", "manufacturer", "device", "platform",
                                      "session_id", "session_num", "category"})
                if (!e.contains(field)) Problem(std::string("event without ") + field + ": " + e.dump());
        }
        res.status = status.load();
        std::vector<nlohmann::json> batch(body.begin(), body.end());
        std::unique_lock lock(mutex);
        if (res.status != 200) {
            refused.push_back(std::move(batch));
            return;
        }
        batchSizes.push_back(body.size());
        for (auto& e : body) events.push_back(e);
        batches.push_back(std::move(batch));
        if (!holdAnswers.load()) return;
        ++heldAnswers;
        lock.unlock();
        while (holdAnswers.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        --heldAnswers;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<nlohmann::json> events;
    std::vector<std::string> problems;
    std::vector<size_t> batchSizes;
    std::vector<std::vector<nlohmann::json>> batches, refused;
    std::atomic<int> eventRequests{0};
    std::atomic<int> heldAnswers{0};
};

}  // namespace analytics_test
