// Why a port would not open, or no device was found, read from made-up
// system trees: processes in proc/, the node in dev/, etc/group and the USB
// devices in sys/.
#include "portdiagnostics.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The node's path inside the made-up tree; the descriptor links and lock files below name it as it
// would appear on a real system.
const QString kPort = QStringLiteral("/dev/ttyACM0");
// The identity of the user in the made-up system: never the node's owner,
// never the superuser, whoever runs the test.
const uint32_t kUserId = ::getuid() + 4242;

// A system tree in a temporary folder.
class FakeSystem {
public:
    QString root() const { return m_dir.path(); }

    // Makes the parent folders first, so any path under the root can be written.
    void write(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(root() + path).absolutePath());
        QFile f(root() + path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The target is stored as given, so an absolute target such as /dev/ttyACM0 names the real
    // path and is not moved under the root.
    void link(const QString& path, const QString& target) {
        QDir().mkpath(QFileInfo(root() + path).absolutePath());
        QVERIFY(QFile::link(target, root() + path));
    }
    // A process: its command name and, where given, one descriptor open on target.
    void process(const QString& fields) {
        // "pid|comm[|target]"; comm is written with a trailing newline, as the kernel writes it.
        const QStringList f = fields.split(QLatin1Char('|'));
        write(QStringLiteral("/proc/%1/comm").arg(f.at(0)), f.at(1).toUtf8() + '\n');
        if (f.size() > 2)
            link(QStringLiteral("/proc/%1/fd/5").arg(f.at(0)), f.at(2));
        // Descriptors pointing elsewhere are passed over.
        link(QStringLiteral("/proc/%1/fd/0").arg(f.at(0)), QStringLiteral("/dev/null"));
    }
    // The port's node, a stand-in file with the given mode; its group is the
    // test's own, which the made-up group file calls "dialout".
    void node(const QString& path, uint32_t mode) {
        // An empty file whose mode is set with chmod, so the test needs neither a real device nor
        // root.
        write(path, {});
        QVERIFY(::chmod(QFile::encodeName(root() + path).constData(), mode) == 0);
    }
    void usbDevice(const QString& fields) {
        // "folder|idVendor|idProduct|manufacturer|product"; empty fields and fields after the
        // fourth write no file, and a folder alone makes only the folder.
        const QStringList f = fields.split(QLatin1Char('|'));
        const QString dir = QStringLiteral("/sys/bus/usb/devices/") + f.at(0) + QLatin1Char('/');
        QDir().mkpath(root() + dir);
        const char* files[] = {"idVendor", "idProduct", "manufacturer", "product"};
        for (int i = 1; i < f.size() && i <= 4; ++i)
            if (!f.at(i).isEmpty())
                write(dir + QLatin1String(files[i - 1]), f.at(i).toUtf8() + '\n');
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestPortDiagnostics : public QObject {
    Q_OBJECT
private slots:
    void openFailure_data() {
        QTest::addColumn<QString>("port");          // the path the port was opened by
        QTest::addColumn<QStringList>("processes"); // pid|comm[|descriptor target]
        QTest::addColumn<int>("mode");              // the node's; -1: no node
        QTest::addColumn<QString>("members");       // of "dialout" in the group file
        QTest::addColumn<bool>("inGroup");          // the user's session has "dialout"
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lock"); // the lock file LCK..ttyACM0; empty: none

        // A process that holds no port, present in every row.
        const QStringList idle{QStringLiteral("1|systemd")};
        // The text expected whenever the cause stays Unknown.
        const QString unexplained = QStringLiteral(
            "No program that could be seen has the port /dev/ttyACM0 open, and its access rights "
            "let you in. Unplug the device, plug it in again and press Connect.");
        using C = PortDiagnosis::Cause;
        QTest::newRow("held by a terminal program")
            << kPort << (QStringList(idle) << QStringLiteral("1234|minicom|/dev/ttyACM0")) << 0666
            << "" << false << int(C::HeldByProcess)
            << "The port /dev/ttyACM0 is in use by another program: minicom (PID 1234). Close it "
               "and press Connect again."
            << QString();
        // The port is opened by a link to the node; the text names the path as opened, while the
        // descriptor points at the node itself.
        QTest::newRow("opened by its link, held under the node's name")
            << QStringLiteral("/dev/serial/by-id/usb-Orvo-if00")
            << (QStringList(idle) << QStringLiteral("1234|minicom|/dev/ttyACM0")) << 0666 << ""
            << false << int(C::HeldByProcess)
            << "The port /dev/serial/by-id/usb-Orvo-if00 is in use by another program: minicom "
               "(PID 1234). Close it and press Connect again."
            << QString();
        // Mode 0660 and the user not listed in dialout: the text includes the user name, "tester",
        // from UserIdentity.
        QTest::newRow("not in the port's group")
            << kPort << idle << 0660 << "alice" << false << int(C::NoPermission)
            << "You may not open the port /dev/ttyACM0: it belongs to the group dialout, and you "
               "are not a member. Add yourself to the group dialout (sudo usermod -aG dialout "
               "tester) and log in again."
            << QString();
        // Listed in the group file but without the group in the session, so the advice is to log
        // in again, not to join the group.
        QTest::newRow("added to the group, not logged in since")
            << kPort << idle << 0660 << "alice,tester" << false << int(C::NoPermission)
            << "You may not open the port /dev/ttyACM0 yet: you are a member of its group "
               "dialout, but this session started before you were added. Log out and in again "
               "(or restart the computer)."
            << QString();
        // In the group, but mode 0640 gives the group read access only.
        QTest::newRow("group may not write")
            << kPort << idle << 0640 << "tester" << true << int(C::NoPermission)
            << "You may not open the port /dev/ttyACM0: its "
               "access rights (group dialout, mode 0640) do not "
               "let you read and write it. Ask the administrator "
               "to give the group dialout read and write access "
               "to the port."
            << QString();
        QTest::newRow("member of the group, let in") << kPort << idle << 0660 << "tester" << true
                                                     << int(C::Unknown) << unexplained << QString();
        // ModemManager is reported whenever it runs, even without a descriptor on the port and
        // with access rights that let the user in.
        QTest::newRow("modem manager running")
            << kPort << (QStringList(idle) << QStringLiteral("77|ModemManager")) << 0660 << ""
            << true << int(C::ModemManager)
            << "ModemManager (PID 77) is running: for a while after a USB serial port appears it "
               "may take the port to probe it for a modem. Wait half a minute and press Connect "
               "again; to keep it off the device for good, add a udev rule that sets "
               "ID_MM_DEVICE_IGNORE=1 for it."
            << QString();
        // ModemManager wins over minicom, which holds no descriptor on the port here.
        QTest::newRow("modem manager holds the port")
            << kPort
            << (QStringList(idle) << QStringLiteral("77|ModemManager|/dev/ttyACM0")
                                  << QStringLiteral("1234|minicom"))
            << 0666 << "" << false << int(C::ModemManager)
            << "ModemManager (PID 77) is running: for a while after a USB serial port appears it "
               "may take the port to probe it for a modem. Wait half a minute and press Connect "
               "again; to keep it off the device for good, add a udev rule that sets "
               "ID_MM_DEVICE_IGNORE=1 for it."
            << QString();
        // A lock whose process is gone (a root run that was killed), and one
        // whose process runs where its descriptors cannot be seen.
        QTest::newRow("lock left by a program that ended")
            << kPort << idle << 0666 << "" << false << int(C::StaleLock)
            << "The port /dev/ttyACM0 is locked by the file /var/lock/LCK..ttyACM0, which a "
               "program (PID 4321) left behind when it ended, and you may not remove it. Remove "
               "the file (sudo rm /var/lock/LCK..ttyACM0) and press Connect again."
            << QStringLiteral("     4321\norvo-configurator\nbench\n");
        // minicom shows no descriptor on the port, so only the lock's PID ties it to the port.
        QTest::newRow("lock of a running program")
            << kPort << (QStringList(idle) << QStringLiteral("1234|minicom")) << 0666 << "" << false
            << int(C::HeldByProcess)
            << "The port /dev/ttyACM0 is in use by another program: minicom (PID 1234). Close it "
               "and press Connect again."
            << QStringLiteral("1234\n");
        // This lock goes under the ttyUSB0 name, so it is no lock on this port and the cause stays
        // Unknown.
        QTest::newRow("lock of another port")
            << kPort << idle << 0666 << "" << false << int(C::Unknown) << unexplained
            << QStringLiteral("other:4321\n");
        // With no node the port counts as missing, even though minicom still holds a descriptor on
        // its path.
        QTest::newRow("port gone")
            << kPort << (QStringList(idle) << QStringLiteral("1234|minicom|/dev/ttyACM0")) << -1
            << "" << false << int(C::PortMissing)
            << "The port /dev/ttyACM0 is not there any more: the device was unplugged or is "
               "restarting. Plug it in, wait a few seconds and press Connect again."
            << QString();
    }
    void openFailure() {
        QFETCH(QString, port);
        QFETCH(QStringList, processes);
        QFETCH(int, mode);
        QFETCH(QString, members);
        QFETCH(bool, inGroup);
        QFETCH(int, cause);
        QFETCH(QString, text);
        QFETCH(QString, lock);

        FakeSystem sys;
        if (lock.startsWith(QLatin1String("other:")))
            sys.write(QStringLiteral("/var/lock/LCK..ttyUSB0"), lock.mid(6).toUtf8());
        else if (!lock.isEmpty())
            sys.write(QStringLiteral("/var/lock/LCK..ttyACM0"), lock.toUtf8());
        for (const QString& p : processes)
            sys.process(p);
        // A mode of -1 makes no node at all.
        if (mode >= 0)
            sys.node(kPort, uint32_t(mode));
        // The relative target resolves from dev/serial/by-id to dev/ttyACM0 inside the same tree.
        if (port != kPort)
            sys.link(port, QStringLiteral("../../ttyACM0"));
        // The node file was made with this group, so the group file gives dialout this ID and
        // gives root and users other IDs.
        const uint32_t nodeGroup = ::getegid();
        sys.write(QStringLiteral("/etc/group"), QStringLiteral("root:x:%1:\nusers:x:%2:\n"
                                                               "dialout:x:%3:%4\n")
                                                    .arg(nodeGroup + 1)
                                                    .arg(nodeGroup + 2)
                                                    .arg(nodeGroup)
                                                    .arg(members)
                                                    .toUtf8());
        UserIdentity user;
        user.uid = kUserId;
        user.userName = QStringLiteral("tester");
        // The user's own ID stands as the only group unless inGroup adds the node's group, which
        // stands for a session started after joining dialout.
        user.groupIds = {kUserId};
        if (inGroup)
            user.groupIds.append(nodeGroup);

        // Every path is read under sys.root(), so the real system is never looked at.
        const PortDiagnostics diagnostics(sys.root(), user);
        const PortDiagnosis d = diagnostics.diagnoseOpenFailure(port);
        QCOMPARE(int(d.cause), cause);
        QCOMPARE(PortDiagnostics::userText(d), text);
    }

    void notFound_data() {
        QTest::addColumn<QStringList>("devices"); // folder|idVendor|idProduct|manufacturer|product
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("text");
        // Root hubs and interfaces are in the same folder and never listed.
        const QStringList hubAndInterface{
            QStringLiteral("usb1|1d6b|0002|Linux 6.1.0 xhci-hcd|xHCI Host Controller"),
            QStringLiteral("1-1:1.0")};
        using C = PortDiagnosis::Cause;
        // Plugged-in devices are listed as "vendor:product manufacturer product", joined by "; ",
        // in the order written here.
        QTest::newRow("two other devices")
            << (QStringList(hubAndInterface)
                << QStringLiteral("1-1|1a86|7523|QinHeng|USB Serial")
                << QStringLiteral("1-2|046d|c52b|Logitech|USB Receiver"))
            << int(C::NoKnownDevice)
            << "No device with the USB identifiers 0483:5740, 28e9:018a is plugged in. Plugged "
               "in now: 1a86:7523 QinHeng USB Serial; 046d:c52b Logitech USB Receiver.";
        // A device with no name files is listed by its identifiers alone.
        QTest::newRow("a device without names")
            << QStringList{QStringLiteral("3-4|0403|6001")} << int(C::NoKnownDevice)
            << "No device with the USB identifiers 0483:5740, 28e9:018a is plugged in. Plugged "
               "in now: 0403:6001.";
        // Only the hub and the interface exist, so the text says no other USB device is plugged
        // in.
        QTest::newRow("nothing plugged in")
            << hubAndInterface << int(C::NoKnownDevice)
            << "No device with the USB identifiers 0483:5740, 28e9:018a is plugged in, nor any "
               "other USB device.";
        // One device with an identifier named in the other texts gives KnownDeviceOnly, and the
        // text names that device, not the other one plugged in.
        QTest::newRow("the device is there, its port is not")
            << (QStringList(hubAndInterface)
                << QStringLiteral("1-1|046d|c52b|Logitech|USB Receiver")
                << QStringLiteral("1-3|28e9|018a|Orvo|NB-IoT meter"))
            << int(C::KnownDeviceOnly)
            << "The device 28e9:018a Orvo NB-IoT meter is plugged in, but the system lists no "
               "serial port for it. Unplug it, wait a few seconds, plug it in again and press "
               "Connect.";
    }
    void notFound() {
        QFETCH(QStringList, devices);
        QFETCH(int, cause);
        QFETCH(QString, text);
        FakeSystem sys;
        for (const QString& d : devices)
            sys.usbDevice(d);
        // Made with the root alone, without a UserIdentity, since the not-found diagnosis reads
        // only the USB devices.
        const PortDiagnosis d = PortDiagnostics(sys.root()).diagnoseNotFound();
        QCOMPARE(int(d.cause), cause);
        QCOMPARE(PortDiagnostics::userText(d), text);
    }
};

ORVO_TEST_MAIN(TestPortDiagnostics)
#include "tst_portdiagnostics.moc"
