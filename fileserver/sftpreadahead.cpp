#include "sftpreadahead.h"

#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <algorithm>
#include <cstring>

SftpReadAhead::SftpReadAhead(sftp_file file, uint64_t size, int readsInFlight, uint32_t chunkSize)
    : m_file(file), m_size(size), m_readsInFlight(std::max(1, readsInFlight)),
      m_chunkSize(chunkSize) {
    // Waiting for an answer must block: a non-blocking handle answers
    // "not yet" instead.
    sftp_file_set_blocking(m_file);
}

SftpReadAhead::~SftpReadAhead() {
    finish();
}

int SftpReadAhead::next(char* buffer) {
    for (;;) {
        if (m_failed)
            return SSH_ERROR;
        if (m_handedOut >= m_end)
            return 0;
        const auto ready = m_arrived.find(m_handedOut);
        if (ready != m_arrived.end()) {
            const int count = int(ready->second.size());
            std::memcpy(buffer, ready->second.data(), ready->second.size());
            m_arrived.erase(ready);
            m_handedOut += uint64_t(count);
            return count;
        }
        while (int(m_inFlight.size()) < m_readsInFlight && m_nextOffset < m_end &&
               (m_nextOffset < m_size || m_inFlight.empty())) {
            if (!ask(m_nextOffset, m_chunkSize)) {
                m_failed = true;
                return SSH_ERROR;
            }
            m_nextOffset += m_chunkSize;
        }
        // Every range before the end is on its way or here: never true.
        if (m_inFlight.empty())
            return SSH_ERROR;
        if (!receiveOldest()) {
            m_failed = true;
            return SSH_ERROR;
        }
    }
}

void SftpReadAhead::finish() {
    if (!m_inFlight.empty()) {
        std::vector<char> scratch(m_chunkSize); // no read asks for more
        while (!m_inFlight.empty()) {
            const Read read = m_inFlight.front();
            m_inFlight.pop_front();
            if (answer(read, scratch.data()) < 0) {
                m_inFlight.clear();
                break;
            }
        }
    }
    m_arrived.clear();
    m_end = std::min(m_end, m_handedOut);
}

bool SftpReadAhead::ask(uint64_t offset, uint32_t length) {
    // libssh's own offset is one for the handle and moves with every answer
    // as if it were the only read on its way: each read names its own.
    sftp_seek64(m_file, offset);
    const int id = sftp_async_read_begin(m_file, length);
    if (id < 0)
        return false;
    m_inFlight.push_back(Read{uint32_t(id), offset, length});
    return true;
}

bool SftpReadAhead::receiveOldest() {
    const Read read = m_inFlight.front();
    m_inFlight.pop_front();
    std::vector<char> data(read.length);
    const int count = answer(read, data.data());
    if (count < 0)
        return false;
    if (count == 0) {
        // The reads after it can only find the end too.
        m_end = std::min(m_end, read.offset);
        return true;
    }
    data.resize(size_t(count));
    m_arrived.emplace(read.offset, std::move(data));
    // A short answer (a file that changes, a server that reads less at a
    // time): the rest of its range is asked for again.
    const uint64_t answeredTo = read.offset + uint64_t(count);
    if (uint32_t(count) < read.length && answeredTo < m_end)
        return ask(answeredTo, read.length - uint32_t(count));
    return true;
}

int SftpReadAhead::answer(const Read& read, char* buffer) {
    // libssh keeps one end-of-file flag per handle: once a read has met the
    // end, it answers 0 for every other id without taking that id's answer.
    // Seeking clears the flag, so each read gets its own answer.
    sftp_seek64(m_file, read.offset);
    int count = 0;
    do {
        // "Not yet" comes only from a non-blocking handle, and then the
        // answer is still there to be taken.
        count = sftp_async_read(m_file, buffer, read.length, read.id);
    } while (count == SSH_AGAIN);
    return count;
}
