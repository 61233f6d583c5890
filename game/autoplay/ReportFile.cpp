/*
 * JSON text is streamed to a temporary file, and the rename in Finish is what makes it visible
 * under the real name. The constructor writes the opening brace and the head, Add appends list
 * entries, and Finish closes the list, adds the tail and ends the file. They share firstMember_
 * and listOpen_, which decide the commas and brackets, and ok_, which remembers a failed write
 * until Finish.
 */
#include "game/autoplay/ReportFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Debug.h"

namespace {

// A value indented by two spaces as it stands at `depth` levels of the document: its own dump
// with every line but the first moved right. Strings are escaped, so no line break is inside one.
std::string nested(const engine::OrderedJson& value, size_t depth) {
    std::string text = engine::ToJson(value, true), out;
    const std::string indent(2 * depth, ' ');
    // At depth 1 a line the dump indents by two spaces ends up at four.
    for (char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

} // namespace

ReportFile::ReportFile(std::filesystem::path path, std::string listName, const engine::OrderedJson& head)
    : path_(std::move(path)), listName_(std::move(listName)) {
    static unsigned counter = 0;
    temp_ = path_;
    // The process id and the counter keep two reports for the same path from sharing a temporary
    // file. Appending to the full path keeps it in the target's directory, so the rename stays
    // within one directory.
    temp_ += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0) file_ = ::fdopen(fd, "w");
    if (!file_) {
        // A failed fdopen leaves the descriptor open, so it is closed here.
        if (fd >= 0) ::close(fd);
        engine::Report::Warning("cannot write " + path_.string() + ": " + std::strerror(errno));
        ok_ = false;
        return;
    }
    write("{");
    for (auto& [key, value] : head.items())
        member(key, nested(value, 1));
}

ReportFile::~ReportFile() {
    if (!file_) return;
    std::fclose(file_);
    ::unlink(temp_.c_str());
}

void ReportFile::write(std::string_view text) {
    if (file_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) ok_ = false;
}

void ReportFile::member(std::string_view key, const std::string& value) {
    write(firstMember_ ? "\n  " : ",\n  ");
    firstMember_ = false;
    // The key is escaped here, but `value` goes out as it is: Add passes just an opening bracket
    // to start the list.
    write(engine::ToJson(engine::OrderedJson(key)));
    write(": ");
    write(value);
}

void ReportFile::Add(const engine::OrderedJson& entry) {
    // The list opens with its first entry, so Finish can write a report without entries as "[]".
    if (!listOpen_) {
        member(listName_, "[\n    ");
        listOpen_ = true;
    } else {
        write(",\n    ");
    }
    write(nested(entry, 2));
}

bool ReportFile::Finish(const engine::OrderedJson& tail) {
    if (!file_) return false;
    if (listOpen_)
        write("\n  ]");
    else
        member(listName_, "[]");
    for (auto& [key, value] : tail.items())
        member(key, nested(value, 1));
    write("\n}\n");
    // The buffer goes to the kernel and then to the disk before the rename, so the name is not
    // moved onto data still unwritten.
    bool written = ok_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    // fclose stands first so that it runs even when an earlier step failed.
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (written && ::rename(temp_.c_str(), path_.c_str()) == 0) return true;
    engine::Report::Warning("cannot write " + path_.string() + ": " + std::strerror(errno));
    ::unlink(temp_.c_str());
    return false;
}
