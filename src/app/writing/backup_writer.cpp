#include "app/writing/backup_writer.h"

#include "core/documents/atomic_file.h"
#include "core/writing/backup_history.h"

#include <algorithm>
#include <filesystem>

namespace penvox {

BackupWriter::BackupWriter() : thread_([this] { run(); }) {}

BackupWriter::~BackupWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    rest_.notify_one();
    thread_.join();
}

void BackupWriter::write(BackupCopy copy) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The newest text wins: a waiting copy of the same file takes the new bytes.
        bool merged = false;
        for (Task& task : waiting_) {
            auto* waiting = std::get_if<BackupCopy>(&task);
            if (waiting && waiting->livePath == copy.livePath && waiting->session == copy.session) {
                waiting->bytes = std::move(copy.bytes);
                waiting->makeBytes = std::move(copy.makeBytes);
                waiting->at = copy.at;
                merged = true;
                break;
            }
        }
        if (!merged) waiting_.push_back(std::move(copy));
    }
    wake_.notify_one();
}

void BackupWriter::write(std::string path, std::string bytes) {
    BackupCopy copy;
    copy.livePath = std::move(path);
    copy.bytes = std::move(bytes);
    write(std::move(copy));
}

void BackupWriter::encryptCopies(const std::string& clearPath, const std::string& encryptedPath,
                                 const std::string& historyDir, std::uint64_t session, const headers::Moment& at,
                                 std::function<std::string(std::string_view)> encrypt) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A clear copy still waiting is written encrypted instead.
        for (Task& task : waiting_) {
            auto* waiting = std::get_if<BackupCopy>(&task);
            if (!waiting || waiting->livePath != clearPath) continue;
            waiting->livePath = encryptedPath;
            waiting->extension = "pxt";
            if (waiting->makeBytes) {
                waiting->makeBytes = [clear = std::move(waiting->makeBytes), encrypt] { return encrypt(clear()); };
            } else {
                waiting->bytes = encrypt(waiting->bytes);
            }
        }
        waiting_.push_back(Conversion{clearPath, encryptedPath, historyDir, session, at, std::move(encrypt)});
    }
    wake_.notify_one();
}

void BackupWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++flushing_;
    rest_.notify_one();  // a resting writer writes at once
    idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
    --flushing_;
}

std::chrono::milliseconds BackupWriter::restLeft() {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto left =
        std::max(std::chrono::milliseconds(0),
                 std::chrono::ceil<std::chrono::milliseconds>(nextCopy_ - std::chrono::steady_clock::now()));
    // While a copy is being written or waits, the next can start no sooner
    // than the shortest rest.
    return busy_ || !waiting_.empty() ? std::max(left, shortestRest_) : left;
}

void BackupWriter::setShortestRest(std::chrono::milliseconds rest) {
    std::lock_guard<std::mutex> lock(mutex_);
    shortestRest_ = rest;
}

void BackupWriter::run() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) break;  // stopping, and nothing left to write
        const bool isCopy = std::holds_alternative<BackupCopy>(waiting_.front());
        if (isCopy && !stopping_ && flushing_ == 0 && Clock::now() < nextCopy_) {
            // Meanwhile newer text of the same file takes the waiting copy's
            // place; new changes do not wake the writer from its rest.
            rest_.wait_until(lock, nextCopy_, [this] { return stopping_ || flushing_ > 0; });
            continue;
        }
        Task task = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        const Clock::time_point started = Clock::now();
        if (isCopy) nextCopy_ = started + shortestRest_;  // at least; known once the copy is written
        lock.unlock();
        if (auto* copy = std::get_if<BackupCopy>(&task))
            writeCopy(*copy);
        else
            convert(std::get<Conversion>(task));
        const Clock::time_point ended = Clock::now();
        lock.lock();
        if (isCopy) nextCopy_ = std::max(started + shortestRest_, ended + (ended - started));
        busy_ = false;
        if (waiting_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

void BackupWriter::writeCopy(BackupCopy& copy) {
    if (copy.makeBytes) copy.bytes = copy.makeBytes();
    Known& known = known_[copy.livePath];
    const std::int64_t now = backup::secondsOf(copy.at);
    if (!copy.historyDir.empty()) {
        const bool newSession = known.session != copy.session;
        if (!known.bytes || newSession) {
            std::string reason;
            known.bytes = files::readAll(copy.livePath, &reason);
        }
        if (newSession) {
            known.lastVersion = now;
            known.sessionVersions.clear();
        }
        const std::optional<std::string>& old = known.bytes;
        if (old && !old->empty()) {
            // Whether a version is due is known before two copies of the
            // whole text are compared.
            const bool keep = (newSession || backup::shrinksByMoreThanAQuarter(old->size(), copy.bytes.size()) ||
                               now - known.lastVersion >= backup::kVersionIntervalSeconds) &&
                              *old != copy.bytes;
            if (keep) {
                if (const std::optional<std::string> name =
                        backup::keepVersion(copy.historyDir, *old, copy.at, copy.extension)) {
                    known.lastVersion = now;
                    known.sessionVersions.push_back(copy.historyDir + "/" + *name);
                }
            }
        }
        known.session = copy.session;
    }
    std::string reason;
    if (copy.makeFolder) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(copy.livePath).parent_path(), error);
    }
    if (files::writeAtomically(copy.livePath, copy.bytes, &reason))
        known.bytes = std::move(copy.bytes);  // a failed copy is not reported
    else
        known.bytes.reset();
}

bool BackupWriter::writeEncryptedCopy(const Conversion& conversion, const std::string& clear) {
    // A copy waiting when the text was to be encrypted was written there
    // encrypted already, in this session: it is this text's, and newer.
    Known& known = known_[conversion.encryptedPath];
    if (known.session == conversion.session && known.bytes) return true;
    // Anything else there is another text's copy under the same title.
    std::string reason;
    if (const std::optional<std::string> other = files::readAll(conversion.encryptedPath, &reason);
        other && !other->empty() && !backup::keepVersion(conversion.historyDir, *other, conversion.at, "pxt"))
        return false;  // it stays where it is, and so does the clear copy
    std::string bytes = conversion.encrypt(clear);
    if (!files::writeAtomically(conversion.encryptedPath, bytes, &reason)) return false;
    known.session = conversion.session;
    known.bytes = std::move(bytes);
    known.lastVersion = backup::secondsOf(conversion.at);
    known.sessionVersions.clear();
    return true;
}

void BackupWriter::convert(const Conversion& conversion) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string reason;
    // The live copy: the clear one goes only once its text is there encrypted.
    if (const std::optional<std::string> clear = files::readAll(conversion.clearPath, &reason))
        if (writeEncryptedCopy(conversion, *clear)) fs::remove(conversion.clearPath, error);
    // The versions this session kept in clear; earlier sessions' versions
    // are other texts under the same title and stay as they are.
    const auto known = known_.find(conversion.clearPath);
    if (known == known_.end()) return;
    if (known->second.session == conversion.session) {
        for (const std::string& version : known->second.sessionVersions) {
            const fs::path path(version);
            if (path.extension() != ".txt") continue;
            const std::optional<std::string> clear = files::readAll(version, &reason);
            if (!clear) continue;
            fs::path encrypted = path;
            encrypted.replace_extension(".pxt");
            if (files::writeAtomically(encrypted.string(), conversion.encrypt(*clear), nullptr))
                fs::remove(path, error);
        }
    }
    known_.erase(known);
}

}  // namespace penvox
