#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Whole-file reads and writes. A write never leaves a cut file behind: it goes
// to a temporary file in the same folder, is flushed to disk and then renamed
// over the old file, so a crash or a full disk leaves the old file or the new.
namespace murvo {

// The outcome of a write (or of a read that found something it could not use).
struct FileResult {
    bool Ok = true;
    std::string Path;      // the file concerned
    std::string Reason;    // what the system said, empty when Ok
    bool Reading = false;  // the failure was in reading the file, not writing it
    // A read that succeeded on a damaged file: bytes were skipped (NUL bytes,
    // characters CP932 cannot hold), so writing the data back would hold
    // less than the file did. Ask the user before replacing it.
    bool Damaged = false;

    explicit operator bool() const { return Ok; }
    // Text for the user's message box; it names the file.
    std::string Message() const;

    static FileResult Success(const std::string& path) { return {true, path, {}, false, false}; }
    static FileResult Failure(const std::string& path, std::string reason) {
        return {false, path, std::move(reason), false, false};
    }
    static FileResult ReadFailure(const std::string& path, std::string reason) {
        return {false, path, std::move(reason), true, false};
    }
};

enum class ReadStatus {
    Read,       // the file's bytes are in the buffer
    Missing,    // no such file: not an error, the caller uses its defaults
    Unreadable  // something is there but cannot be read (a folder, no permission)
};

// A buffer for a file's bytes, not zero-filled first: files can be large.
// From a megabyte on it is mapped with its pages filled at once, which costs
// far less than a page fault at the first touch of every 4 KB.
struct FileBufferDeleter {
    std::size_t Mapped = 0;  // bytes mapped; 0 for a buffer from the heap
    void operator()(char* p) const;
};
using FileBuffer = std::unique_ptr<char[], FileBufferDeleter>;
FileBuffer NewFileBuffer(std::size_t size);

struct FileBytes {
    ReadStatus Status = ReadStatus::Missing;
    FileBuffer Data;
    std::size_t Size = 0;
    std::string Reason;  // for Unreadable

    std::string_view Bytes() const { return {Data.get(), Size}; }
    void Release() {
        Data.reset();
        Size = 0;
    }
};

// Files larger than this are not read (Unreadable): a record file of a
// hundred thousand solves is a few megabytes.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

// Reads a regular file whole. Anything else (a folder, a named pipe, a
// device) is Unreadable without being opened, so nothing can block; so is a
// file larger than kMaxReadBytes. A symbolic link is followed.
FileBytes ReadWholeFile(const std::string& path);

// The same checks for a file that another reader takes from here (a sound
// handed to the window toolkit): a descriptor open for reading on a regular
// file of at most maxBytes, or Fd -1 with the status and reason. The caller
// closes it. What the descriptor reads stays that file, whatever is later
// put at the path.
struct OpenedFile {
    int Fd = -1;
    ReadStatus Status = ReadStatus::Missing;
    std::string Reason;
    std::size_t Size = 0;
};
OpenedFile OpenRegularFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes);

// Replaces the file at path by bytes, or leaves it untouched and says why not.
// A symbolic link is followed, so the file it names is replaced.
FileResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes what writes to path left behind when the program was killed
// mid-save: regular files of this user named "<file>.XXXXXX" (six letters or
// digits) in the folder of the file a write replaces. Only to be called
// while no other copy of the program can be saving (under the single-instance
// lock). Returns how many were removed.
std::size_t RemoveLeftoverTemporaries(const std::string& path);

// The same in pieces, for text too large to build whole first: Open, Write
// as often as needed, then Commit. Until Commit succeeds the old file stays
// as it was; a writer dropped without Commit leaves nothing behind.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    FileResult Open();
    // False after the first failure; Commit then reports it.
    bool Write(std::string_view bytes);
    // Puts the new file in place once it is on the disk. `beforeReplacing`,
    // when given, runs between the two; its failure abandons the write.
    FileResult Commit(const std::function<FileResult()>& beforeReplacing = {});

  private:
    void Abandon();

    std::string path_;    // as the caller named it
    std::string target_;  // the file replaced (a link's target)
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;
};

// Appends bytes to the end of a regular file and waits until they are on the
// disk (fdatasync). A file that is new or empty gets firstLine before them. A
// failed append is taken back (the file is cut to its old length), so that
// the file never ends in a part of one; after a part that a kill left, the
// bytes start on a line of their own. followLink false refuses a symbolic
// link, for files that are only ever the program's own.
FileResult AppendDurably(const std::string& path, std::string_view bytes,
                         std::string_view firstLine, bool followLink);

// Removes a file and waits until that is on the disk; a missing file is fine.
FileResult RemoveDurably(const std::string& path);

}  // namespace murvo
