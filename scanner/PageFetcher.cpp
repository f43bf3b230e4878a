// FetchPage and PageTransfer over libcurl: FetchPage with one easy handle per thread, used again
// for every call (a fresh one per page cost a good part of a page's time on a fast site), a
// PageTransfer with an easy handle of its own driven by a multi handle so that it can be left
// running; open connections kept in one process-wide share (the platform client's connection
// pool), the body cut into 4096-byte reads, the answer's status line kept to tell a page from a
// site that is failing.
#include "scanner/PageFetcher.h"

#include "framework/base/Cp1251.h"

#include <curl/curl.h>

#include <array>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace scanner {
namespace {

constexpr std::size_t kReadSize = 4096;
constexpr long kMaxRedirects = 10;
constexpr long kStallBytesPerSecond = 1;
constexpr const char* kUserAgent = "Mozilla/5.0 (compatible; Googlebot/2.1; +http://tovrin.example/crawler.html)";
constexpr long kTooManyRequests = 429;
constexpr long kFirstServerError = 500;
constexpr long kLastServerError = 599;
constexpr std::string_view kErrorLineSeparator = " - ";

// A server error or "too many requests" is the site failing, not a page of it.
bool IsFailingStatus(long status) {
    return status == kTooManyRequests || (status >= kFirstServerError && status <= kLastServerError);
}

// The pool of open connections that every call may reuse, as the platform's client has one.
class ConnectionPool {
public:
    ConnectionPool() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        share_ = curl_share_init();
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &Lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    }
    ~ConnectionPool() { curl_share_cleanup(share_); }
    CURLSH* share() const { return share_; }

private:
    // libcurl takes the locks of different data nested, so each kind has its own.
    static std::mutex& MutexOf(void* self, curl_lock_data data) {
        return static_cast<ConnectionPool*>(self)->mutexes_[static_cast<std::size_t>(data) % kLockKinds];
    }
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) { MutexOf(self, data).lock(); }
    static void Unlock(CURL*, curl_lock_data data, void* self) { MutexOf(self, data).unlock(); }
    static constexpr std::size_t kLockKinds = CURL_LOCK_DATA_LAST;
    CURLSH* share_ = nullptr;
    std::array<std::mutex, kLockKinds> mutexes_;
};

ConnectionPool& Pool() {
    static ConnectionPool pool;
    return pool;
}

// Collects the body as the reads of kReadSize bytes counted from its first byte would give it:
// within one read, bytes after a zero byte are dropped.
struct BodyCollector {
    std::string* body = nullptr;
    CURL* easy = nullptr; // asked for the announced length once, so that the body grows once
    std::size_t positionInRead = 0;
    bool zeroSeenInRead = false;
    std::size_t received = 0;
    std::size_t cap = 0;
    bool capReached = false;

    // Room for the length the answer announces, up to the cap: a body that grows by doubling is
    // copied several times over. An answer that lies about its length costs nothing but this.
    void ReserveAnnounced() {
        curl_off_t announced = -1;
        if (easy && curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0)
            body->reserve(std::min(static_cast<std::size_t>(announced), cap));
    }

    void Take(const char* data, std::size_t size) {
        while (size > 0) {
            std::size_t span = std::min(size, kReadSize - positionInRead);
            if (!zeroSeenInRead) {
                const void* zero = std::memchr(data, 0, span);
                std::size_t kept = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : span;
                body->append(data, kept);
                zeroSeenInRead = zero != nullptr;
            }
            data += span;
            size -= span;
            positionInRead += span;
            if (positionInRead == kReadSize) {
                positionInRead = 0;
                zeroSeenInRead = false;
            }
        }
    }

    static std::size_t Write(char* data, std::size_t, std::size_t size, void* self) {
        auto* collector = static_cast<BodyCollector*>(self);
        if (collector->received == 0 && collector->body->empty())
            collector->ReserveAnnounced();
        std::size_t room = collector->cap - collector->received;
        std::size_t taken = std::min(size, room);
        collector->Take(data, taken);
        collector->received += taken;
        if (taken < size) {
            collector->capReached = true;
            return 0; // ends the transfer
        }
        return size;
    }
};

// Keeps the status line of the last answer ("HTTP/1.1 503 Service Unavailable"); a redirect
// followed brings a new one.
struct StatusLine {
    std::string text;

    static std::size_t Header(char* data, std::size_t, std::size_t size, void* self) {
        std::string_view line(data, size);
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            static_cast<StatusLine*>(self)->text = line;
        }
        return size;
    }

    // "503 Service Unavailable", or the code alone when the line has no reason phrase.
    std::string CodeAndReason(long status) const {
        std::size_t space = text.find(' ');
        return space == std::string::npos ? std::to_string(status) : text.substr(space + 1);
    }
};

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// This thread's easy handle for FetchPage, joined to the pool; nullptr when libcurl cannot make
// one.
CURL* ThreadHandle() {
    thread_local const std::unique_ptr<CURL, EasyDeleter> easy = [] {
        std::unique_ptr<CURL, EasyDeleter> made(curl_easy_init());
        if (made)
            curl_easy_setopt(made.get(), CURLOPT_SHARE, Pool().share());
        return made;
    }();
    return easy.get();
}

std::string TrimMessage(std::string message) {
    while (!message.empty()) {
        unsigned char last = static_cast<unsigned char>(message.back());
        if (last <= ' ' || last == '.' || last == 0x7F)
            message.pop_back();
        else
            break;
    }
    return message;
}

std::string LongTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%X", &local);
    return framework::Utf8ToCp1251(text);
}

} // namespace

FetchLimits& CurrentFetchLimits() {
    static FetchLimits limits;
    return limits;
}

std::string FetchErrorLine(const std::string& message) { return LongTimeText() + std::string(kErrorLineSeparator) + TrimMessage(message); }

std::string FetchErrorMessage(const std::string& line) {
    std::size_t separator = line.find(kErrorLineSeparator);
    return separator == std::string::npos ? line : line.substr(separator + kErrorLineSeparator.size());
}

namespace {

// The pieces of one transfer on an easy handle: the options it relies on, what it collects, and
// what it amounts to when it ends, whether curl_easy_perform or a multi handle drove it. It stays
// in one place while the transfer runs (the handle points into it).
struct Transfer {
    FetchedPage fetched;
    BodyCollector collector;
    StatusLine statusLine;
    char errorText[CURL_ERROR_SIZE] = {};

    // Every call sets all the options it relies on, and each transfer starts afresh: a handle
    // keeps nothing between transfers that the options here enable (no cookies, referer or
    // credentials).
    void Prepare(CURL* h, const std::string& address) {
        const FetchLimits& limits = CurrentFetchLimits();
        collector.body = &fetched.body;
        collector.easy = h;
        collector.cap = limits.bodyCap;
        curl_easy_setopt(h, CURLOPT_URL, address.c_str());
        curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectTimeout.count()));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.readStall.count()));
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &BodyCollector::Write);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &collector);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &StatusLine::Header);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &statusLine);
    }

    // The page, or the failure with its error line, once the transfer has ended with result.
    FetchedPage Conclude(CURL* h, CURLcode result, const LogSink& log) {
        Unhook(h);
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        if (collector.capReached) {
            // The site answered; the program declined the rest, so what came is the page.
            log(FetchErrorLine("The page is larger than " + std::to_string(collector.cap) + " bytes; the rest was not read"));
        } else if (result != CURLE_OK) {
            Record(framework::Utf8ToCp1251(errorText[0] ? errorText : curl_easy_strerror(result)), log);
        } else if (IsFailingStatus(status)) {
            Record(framework::Utf8ToCp1251("The server answered " + statusLine.CodeAndReason(status)), log);
        }
        return std::move(fetched);
    }

    // The buffer and the collectors end with this object; the handle does not.
    static void Unhook(CURL* h) {
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, nullptr);
    }

    // A transfer that brings no page: its failure and its one error line.
    void Record(const std::string& message, const LogSink& log) {
        fetched.failure = TrimMessage(message);
        log(FetchErrorLine(message));
    }
    FetchedPage Fail(const std::string& message, const LogSink& log) {
        Record(message, log);
        return std::move(fetched);
    }
};

constexpr const char* kNoHandle = "Cannot create an HTTP request";

} // namespace

FetchedPage FetchPage(const std::string& address, const LogSink& log) {
    Transfer transfer;
    CURL* h = ThreadHandle();
    if (!h)
        return transfer.Fail(kNoHandle, log);
    transfer.Prepare(h, address);
    return transfer.Conclude(h, curl_easy_perform(h), log);
}

namespace {

// Room for a whole page in one read of the socket: a page arrives in one piece instead of a few
// (fewer calls into the kernel and into the collector; the collector counts its 4096-byte reads
// whatever the pieces).
constexpr long kReceiveBuffer = 256 * 1024;
// The longest a wait for the answer sleeps before libcurl looks at its timers again.
constexpr int kPollMilliseconds = 1000;

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

} // namespace

struct PageTransfer::State {
    CURLSH* const share = Pool().share(); // first: the pool initialises libcurl
    std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
    std::unique_ptr<CURL, EasyDeleter> easy{curl_easy_init()};
    std::unique_ptr<Transfer> transfer; // the one running, until it is finished or abandoned
    std::string startFailure;           // why the one started could not run

    State() {
        if (easy) {
            curl_easy_setopt(easy.get(), CURLOPT_SHARE, share);
            curl_easy_setopt(easy.get(), CURLOPT_BUFFERSIZE, kReceiveBuffer);
        }
    }

    // The result of the transfer once it has ended.
    std::optional<CURLcode> Ended() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy.get())
                return message->data.result;
        return std::nullopt;
    }

    // Drives the transfer until it ends: its result, or the multi handle's own failure. Start
    // has already driven it as far as it could go, so each round waits for the socket first.
    CURLcode Drive(std::string& multiFailure) {
        for (;;) {
            if (std::optional<CURLcode> result = Ended())
                return *result;
            int running = 0;
            CURLMcode code = curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
            if (code == CURLM_OK)
                code = curl_multi_perform(multi.get(), &running);
            if (code == CURLM_OK && running == 0) {
                if (std::optional<CURLcode> result = Ended())
                    return *result;
                code = CURLM_INTERNAL_ERROR; // no transfer left, and none ended: cannot happen
            }
            if (code != CURLM_OK) {
                multiFailure = curl_multi_strerror(code);
                return CURLE_RECV_ERROR;
            }
        }
    }
};

PageTransfer::PageTransfer() : state_(std::make_unique<State>()) {}

PageTransfer::~PageTransfer() { Abandon(); }

void PageTransfer::Start(const std::string& address) {
    Abandon();
    state_->startFailure.clear();
    state_->transfer = std::make_unique<Transfer>();
    CURL* h = state_->easy.get();
    if (!h || !state_->multi) {
        state_->startFailure = kNoHandle;
        return;
    }
    state_->transfer->Prepare(h, address);
    if (CURLMcode code = curl_multi_add_handle(state_->multi.get(), h); code != CURLM_OK) {
        state_->startFailure = curl_multi_strerror(code);
        return;
    }
    int running = 0;
    curl_multi_perform(state_->multi.get(), &running); // the request goes out now; its failures show in Finish
}

bool PageTransfer::Running() const { return state_->transfer != nullptr; }

FetchedPage PageTransfer::Finish(const LogSink& log) {
    if (!state_->transfer)
        return Transfer{}.Fail("No page was asked for", log);
    std::unique_ptr<Transfer> transfer = std::move(state_->transfer);
    CURL* h = state_->easy.get();
    if (!state_->startFailure.empty()) {
        if (h)
            Transfer::Unhook(h);
        return transfer->Fail(state_->startFailure, log);
    }
    std::string multiFailure;
    CURLcode result = state_->Drive(multiFailure);
    curl_multi_remove_handle(state_->multi.get(), h);
    if (!multiFailure.empty()) {
        Transfer::Unhook(h);
        return transfer->Fail(multiFailure, log);
    }
    return transfer->Conclude(h, result, log);
}

void PageTransfer::Abandon() {
    if (!state_->transfer)
        return;
    if (state_->easy) {
        // Removed in the middle of an answer, the connection is closed rather than given to the
        // next transfer with the rest of that answer still in it.
        if (state_->multi && state_->startFailure.empty())
            curl_multi_remove_handle(state_->multi.get(), state_->easy.get());
        Transfer::Unhook(state_->easy.get());
    }
    state_->transfer.reset();
}

FetchedPage FetchPageRetrying(const std::string& address, const LogSink& log, const RetryPolicy& policy,
                              const std::function<void(std::chrono::milliseconds)>& wait) {
    return FetchRetrying([&address](const LogSink& tryLog) { return FetchPage(address, tryLog); }, log, policy, wait);
}

FetchedPage FetchRetrying(const FetchTry& tryOnce, const LogSink& log, const RetryPolicy& policy,
                          const std::function<void(std::chrono::milliseconds)>& wait) {
    for (int attempt = 0;; ++attempt) {
        const bool last = attempt >= policy.retries;
        std::vector<std::string> lines;
        FetchedPage fetched = tryOnce([&](const std::string& line) {
            if (last)
                log(line);
            else
                lines.push_back(line);
        });
        if (!fetched.Failed() || last) {
            if (!last)
                for (const std::string& line : lines)
                    log(line);
            return fetched;
        }
        wait(policy.delay);
    }
}

} // namespace scanner
