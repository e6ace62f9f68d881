#include "devicesimulator.h"

#include "crc16.h"
#include "devicetype.h"
#include "linkframe.h"
#include "serialportenumerator.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr uint16_t kSimVendorId = 0x0483;
constexpr uint16_t kSimProductId = 0x5740;

} // namespace

DeviceSimulator::DeviceSimulator(const SimulatorOptions& options, QObject* parent)
    : QObject(parent), m_options(options), m_device(options), m_random(options.seed),
      m_bootloader(options.model == static_cast<uint8_t>(EDeviceType::WTR), options) {
    m_clock.start();
    m_lineWatch.setInterval(kLineWatchMs);
    connect(&m_lineWatch, &QTimer::timeout, this, &DeviceSimulator::watchLine);
    m_selfTestTimer.setSingleShot(true);
    connect(&m_selfTestTimer, &QTimer::timeout, this, &DeviceSimulator::sendSelfTestLine);
    m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    m_pumpNotifier = new QSocketNotifier(m_timerFd, QSocketNotifier::Read, this);
    connect(m_pumpNotifier, &QSocketNotifier::activated, this, &DeviceSimulator::onPumpTimer);
}

DeviceSimulator::~DeviceSimulator() {
    stop();
}

bool DeviceSimulator::start() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        m_error = QStringLiteral("cannot open a pseudo-terminal: %1").arg(qt_error_string(errno));
        stop();
        return false;
    }
    m_portPath = QString::fromLocal8Bit(::ptsname(m_master));
    m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave < 0) {
        m_error = QStringLiteral("cannot open %1: %2").arg(m_portPath, qt_error_string(errno));
        stop();
        return false;
    }
    // A raw line: no echo, no line editing, no newline translation.
    termios tio{};
    ::tcgetattr(m_slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_slave, TCSANOW, &tio);
    termios mtio{};
    ::tcgetattr(m_master, &mtio);
    ::cfmakeraw(&mtio);
    ::tcsetattr(m_master, TCSANOW, &mtio);

    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DeviceSimulator::onReadable);

    if (m_options.announce) {
        const bool wtr = m_options.model == static_cast<uint8_t>(EDeviceType::WTR);
        // A water meter sits behind a plain USB serial adapter, not the device's own USB.
        m_announcement = SerialPortEnumerator::announce(
            m_portPath, wtr ? 0x0403 : kSimVendorId, wtr ? 0x6001 : kSimProductId,
            QStringLiteral("Simulated device (model %1)").arg(m_options.model));
        if (m_announcement.isEmpty()) {
            m_error = QStringLiteral("cannot announce %1 in %2")
                          .arg(m_portPath, SerialPortEnumerator::announcementDir());
            stop();
            return false;
        }
    }
    if (m_options.startInBootloader) {
        m_mode = Mode::Bootloader;
        releaseLine();
    }
    return true;
}

void DeviceSimulator::stop() {
    if (!m_announcement.isEmpty()) {
        QFile::remove(m_announcement);
        m_announcement.clear();
    }
    m_lineWatch.stop();
    cutSelfTest();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
    m_output.clear();
    m_chunkStartUs = -1;
}

void DeviceSimulator::onReadable() {
    char buf[4096];
    bool closed = false;
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            m_input.append(buf, static_cast<int>(n));
            m_bytesIn += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EIO: nobody has the port open (possible only while the line is not held).
        closed = n < 0 && errno == EIO;
        break;
    }
    processInput();
    if (closed && m_slave < 0 && m_hostOpen)
        lineClosed();
}

// ---- the line while the device restarts -----------------------------------------

// Held open by the simulator, the line survives the configurator closing it.
bool DeviceSimulator::holdLine() {
    m_lineWatch.stop();
    if (m_slave < 0)
        m_slave = ::open(qPrintable(m_portPath), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_notifier)
        m_notifier->setEnabled(true);
    m_hostOpen = true;
    return m_slave >= 0;
}

// Let go of the line, so that the configurator closing and reopening the port
// can be seen: with nobody holding it, the master side reports a hang-up.
void DeviceSimulator::releaseLine() {
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
    m_hostOpen = true;
    watchLine();
    m_lineWatch.start();
}

void DeviceSimulator::watchLine() {
    pollfd p{m_master, POLLIN, 0};
    if (m_master < 0 || ::poll(&p, 1, 0) < 0)
        return;
    const bool open = !(p.revents & POLLHUP);
    if (open && !m_hostOpen)
        lineOpened();
    else if (!open && m_hostOpen)
        lineClosed();
}

void DeviceSimulator::lineClosed() {
    m_hostOpen = false;
    // A hung-up master is always readable: listen again once the port is open.
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_output.clear();
    m_chunkStartUs = -1;
    m_input.clear();
    cutSelfTest();
    if (m_mode == Mode::Restarting) {
        m_mode = Mode::Bootloader;
        emit bootloaderEntered();
    }
}

void DeviceSimulator::lineOpened() {
    m_hostOpen = true;
    if (m_notifier)
        m_notifier->setEnabled(true);
    if (m_mode != Mode::Bootloader)
        return;
    m_bootloader.restart();
    m_inputLineFreeUs = 0;
    queueAnswer("boot\r\n" + SimulatedBootloader::readyLine(),
                nowUs() + qint64(kBootAnnounceDelayMs) * 1000);
}

void DeviceSimulator::restartIntoBootloader(qint64 afterUs) {
    cutSelfTest();
    queueAnswer(LinkFrame::build(LinkFrame::DebugText, "go to bootloader\r\n"), afterUs);
    m_mode = Mode::Restarting;
    releaseLine();
}

// The image arrives at the line's pace: byte k of a chunk is at the device
// k byte times after the line was free for it. Echo and progress frames are
// due from then.
void DeviceSimulator::processBootloaderInput(const QByteArray& chunk) {
    const qint64 start = std::max(nowUs(), m_inputLineFreeUs);
    m_inputLineFreeUs = start + wireTimeUs(chunk.size());
    for (const SimulatedBootloader::Reply& reply : m_bootloader.receive(chunk))
        queueOutput(reply.bytes, start + wireTimeUs(reply.afterByte));
    if (m_bootloader.outcome() != SimulatedBootloader::Outcome::Done)
        return;
    // The device restarts into the new image, on the same line.
    m_device.installFirmware(m_bootloader.lastImage());
    m_mode = Mode::Running;
    holdLine();
    emit firmwareReceived(m_bootloader.lastImage());
}

// Frames are cut out of the input; bytes that cannot start a frame, and frames
// with a bad CRC, are ignored as a device's receiver would.
void DeviceSimulator::processInput() {
    if (m_mode != Mode::Running) {
        const QByteArray chunk = m_input;
        m_input.clear();
        if (m_mode == Mode::Bootloader && !chunk.isEmpty())
            processBootloaderInput(chunk);
        return; // a restarting device hears nothing
    }
    qsizetype pos = 0;
    while (m_mode == Mode::Running && m_input.size() - pos >= LinkFrame::kOverhead) {
        const auto* p = reinterpret_cast<const uint8_t*>(m_input.constData()) + pos;
        if (p[0] != LinkFrame::kSync) {
            ++pos;
            continue;
        }
        const qsizetype total = LinkFrame::readLe16(p + 1) + LinkFrame::kOverhead;
        if (m_input.size() - pos < total)
            break;
        const uint16_t checked = static_cast<uint16_t>(total - 2);
        if (crc16(p, checked) != LinkFrame::readLe16(p + checked)) {
            ++pos;
            continue;
        }
        handleFrame(m_input.mid(pos, total));
        pos += total;
    }
    if (m_mode == Mode::Running)
        m_input.remove(0, pos);
    else
        m_input.clear();
}

qint64 DeviceSimulator::wireTimeUs(qint64 bytes) const {
    return m_options.baud > 0 ? bytes * 10 * 1000000 / m_options.baud : 0;
}

void DeviceSimulator::handleFrame(const QByteArray& frame) {
    m_received.append(frame);
    emit requestReceived(frame);
    ++m_requests;
    if (m_options.silentAfter >= 0 && m_requests > m_options.silentAfter)
        return;

    // The request itself took its time on the line before the device saw it.
    const qint64 due = nowUs() + wireTimeUs(frame.size()) + qint64(m_options.latencyMs) * 1000;
    if (m_options.echoRequests)
        queueAnswer(frame, due);
    const auto code = static_cast<uint8_t>(frame[3]);
    const QByteArray payload =
        frame.mid(LinkFrame::kHeaderSize, frame.size() - LinkFrame::kOverhead);
    for (QByteArray answer : m_device.handleRequest(code, payload)) {
        ++m_answers;
        if (m_options.corruptEvery > 0 && m_answers % m_options.corruptEvery == 0)
            answer[answer.size() - 1] = static_cast<char>(answer.at(answer.size() - 1) ^ 0x5A);
        queueAnswer(answer, due);
        if (m_options.debugEvery > 0 && m_answers % m_options.debugEvery == 0)
            queueAnswer(LinkFrame::build(LinkFrame::DebugText, QByteArray("sim: answer ") +
                                                                   QByteArray::number(m_answers) +
                                                                   "\r\n"),
                        due);
    }
    if (!m_options.strayLine.isEmpty() && !m_strayLineSent) {
        m_strayLineSent = true;
        queueAnswer(m_options.strayLine.toLatin1() + "\r\n", due + 2000);
    }
    if (m_device.takeSelfTestRequest() && !m_options.selfTestSilent)
        startSelfTest(due);
    if (m_device.takeRestartRequest())
        restartIntoBootloader(due);
}

// A new test replaces one still reporting: the device starts over.
void DeviceSimulator::startSelfTest(qint64 afterUs) {
    m_selfTestLines = m_device.selfTestReport();
    const qint64 waitUs = std::max<qint64>(afterUs - nowUs(), 0);
    m_selfTestTimer.start(int(waitUs / 1000) + m_options.selfTestLineMs);
}

void DeviceSimulator::sendSelfTestLine() {
    if (m_selfTestLines.isEmpty())
        return;
    queueAnswer(LinkFrame::build(LinkFrame::DebugText, m_selfTestLines.takeFirst()), nowUs());
    if (!m_selfTestLines.isEmpty())
        m_selfTestTimer.start(m_options.selfTestLineMs);
}

void DeviceSimulator::cutSelfTest() {
    m_selfTestTimer.stop();
    m_selfTestLines.clear();
}

void DeviceSimulator::sendRaw(const QByteArray& bytes, int delayMs) {
    queueAnswer(bytes, nowUs() + qint64(delayMs) * 1000);
}

void DeviceSimulator::queueOutput(const QByteArray& bytes, qint64 notBeforeUs) {
    m_output.append({bytes, notBeforeUs});
    pump();
}

void DeviceSimulator::queueAnswer(const QByteArray& frame, qint64 notBeforeUs) {
    if (!m_options.splitAnswers) {
        m_output.append({frame, notBeforeUs});
    } else {
        // Random pieces with short gaps, the way a USB bridge delivers them.
        qsizetype pos = 0;
        qint64 at = notBeforeUs;
        while (pos < frame.size()) {
            const qsizetype n = std::min<qsizetype>(frame.size() - pos, m_random.bounded(1, 9));
            m_output.append({frame.mid(pos, n), at});
            at += m_random.bounded(0, 1500);
            pos += n;
        }
    }
    pump();
}

// Writes what is due. With a baud rate set, each byte takes ten bit times on
// the line: a chunk leaves in slices of up to 16 bytes (as a USB bridge
// delivers them), each written when its last byte would have arrived.
void DeviceSimulator::pump() {
    constexpr qint64 kSlice = 16;
    while (!m_output.isEmpty() && m_master >= 0) {
        Chunk& front = m_output.first();
        const qint64 now = nowUs();
        if (m_chunkStartUs < 0) {
            m_chunkStartUs = std::max(front.notBeforeUs, m_lineFreeUs);
            m_chunkSent = 0;
        }
        qint64 n = front.bytes.size() - m_chunkSent;
        qint64 dueAt = m_chunkStartUs;
        if (m_options.baud > 0) {
            n = std::min(n, kSlice);
            dueAt = m_chunkStartUs + wireTimeUs(m_chunkSent + n);
        }
        if (now < dueAt) {
            armPump(dueAt - now);
            return;
        }
        const ssize_t written =
            ::write(m_master, front.bytes.constData() + m_chunkSent, static_cast<size_t>(n));
        if (written > 0) {
            m_chunkSent += written;
            m_bytesOut += written;
        } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            armPump(1000); // the line is full: nobody reads the other side yet
            return;
        } else {
            m_output.clear();
            m_chunkStartUs = -1;
            return;
        }
        if (m_chunkSent < front.bytes.size())
            continue;
        m_lineFreeUs = m_chunkStartUs + wireTimeUs(front.bytes.size());
        m_chunkStartUs = -1;
        m_output.removeFirst();
    }
}

// Sub-millisecond wake-ups: a line at 115200 baud moves a byte every 87 us.
void DeviceSimulator::armPump(qint64 delayUs) {
    itimerspec due{};
    const qint64 ns = std::max<qint64>(delayUs * 1000, 1);
    due.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    due.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    ::timerfd_settime(m_timerFd, 0, &due, nullptr);
}

void DeviceSimulator::onPumpTimer() {
    uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t n = ::read(m_timerFd, &expirations, sizeof expirations);
    pump();
}
