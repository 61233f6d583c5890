#pragma once
// A stand-in for the catalogue's web script on 127.0.0.1: the app catalogue (rf=1), the
// advertising switch list (tId=1) and icons under /icon/, each answer set by the test, every
// request counted. A route told to hang holds its answer until the server stops. Enough
// workers that kept-alive connections never make a request wait.
#include <atomic>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class CatalogueServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool hang = false;
    };

    CatalogueServer() {
        server_.Get("/exec", [this](const httplib::Request& req, httplib::Response& res) {
            bool ads = req.has_param("tId");
            (ads ? switchHits_ : catalogueHits_)++;
            {
                std::lock_guard lock(mutex_);
                lastQuery_ = req.target;
            }
            answer(ads ? switchList : catalogue, res);
        });
        server_.Get(R"(/icon/(\w+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
            ++iconHits_;
            answer(icon, res, "image/png");
        });
        server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
        server_.set_keep_alive_max_count(1); // a kept connection would hold stop() for seconds
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~CatalogueServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/exec"; }
    std::string iconUrl(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/icon/" + name + ".png";
    }
    int catalogueHits() const { return catalogueHits_; }
    int switchHits() const { return switchHits_; }
    int iconHits() const { return iconHits_; }
    std::string lastQuery() const {
        std::lock_guard lock(mutex_);
        return lastQuery_;
    }

    // Set before the game asks.
    Answer catalogue, switchList, icon;

private:
    void answer(const Answer& a, httplib::Response& res, const char* type = "application/json") {
        while (a.hang && !stopping_)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.status = a.status;
        res.set_content(a.body, type);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> catalogueHits_ = 0, switchHits_ = 0, iconHits_ = 0;
    mutable std::mutex mutex_;
    std::string lastQuery_;
};

} // namespace testing_support
