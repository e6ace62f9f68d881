#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <vector>

typedef struct sftp_file_struct* sftp_file;

// Reads a remote file from its start with several reads on their way at
// once: one read waiting for its answer at a time leaves the connection idle
// for a round trip per chunk. The bytes are handed out in file order, without
// gaps: a short answer has the rest of its range asked for again, and the
// answers after it wait here until it has come.
//
// Answers are taken in the order the reads were asked, which is the order a
// server answers reads of one file in. libssh's sftp_async_read() reads one
// packet from the connection before it looks among the answers it already
// holds: taking them in another order would leave a call waiting for a packet
// that never comes. For the same reason every read asked for is answered
// before the file is closed: finish() (or the destructor) takes the answers
// still on their way.
class SftpReadAhead {
public:
    // `file` is open for reading and stays open for the reader's lifetime.
    // `size` is what the server reported (0: unknown); past it, one read at a
    // time looks for the end, so that a file that grew is still read whole.
    SftpReadAhead(sftp_file file, uint64_t size, int readsInFlight, uint32_t chunkSize);
    ~SftpReadAhead();
    SftpReadAhead(const SftpReadAhead&) = delete;
    SftpReadAhead& operator=(const SftpReadAhead&) = delete;

    // The next bytes of the file into `buffer` (room for chunkSize bytes):
    // their count, 0 at the end of the file, or a negative value when a read
    // failed or could not be asked for (the reason is the session's error).
    // Nothing follows an end or a failure.
    int next(char* buffer);
    // Takes and drops the answers still on their way. Stops at the first
    // one that fails: the connection is then most likely gone, and an answer
    // that still comes is kept by libssh until the session is freed.
    void finish();

private:
    struct Read {
        uint32_t id;
        uint64_t offset;
        uint32_t length;
    };

    bool ask(uint64_t offset, uint32_t length);
    bool receiveOldest();
    int answer(const Read& read, char* buffer);

    sftp_file m_file;
    uint64_t m_size;
    int m_readsInFlight;
    uint32_t m_chunkSize;
    uint64_t m_nextOffset = 0; // where the next new read starts
    uint64_t m_handedOut = 0;  // where the next bytes handed out start
    // Where an answer said the file ends.
    uint64_t m_end = std::numeric_limits<uint64_t>::max();
    std::deque<Read> m_inFlight; // in the order asked
    // Answers not handed out yet, by offset.
    std::map<uint64_t, std::vector<char>> m_arrived;
    bool m_failed = false;
};
