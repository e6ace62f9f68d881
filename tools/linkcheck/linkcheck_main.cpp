// orvo-linkcheck: finds a device (or a simulated one), performs the handshake,
// reads its state and settings and prints what it got. A console check of the
// device link for the bench.
#include "deviceexchanger.h"
#include "modellists.h"
#include "settingstable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <QTimer>

namespace {

// Keeps the setting's raw bytes up to the first NUL byte, or all of them when there is none, and
// reads them as Latin-1; e.g. the bytes "AB\0\0" give "AB".
QString text(uint16_t id) {
    const QByteArray v = SettingsTable::valueBytes(id);
    return QString::fromLatin1(v.left(v.indexOf('\0') < 0 ? v.size() : v.indexOf('\0')));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Connects to a device and reads it once."));
    parser.addHelpOption();
    // The default code is 32. The value is cast to uint8_t later, so a code above 255 wraps.
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Model code to search as (36 = water meter)."),
                                   QStringLiteral("code"), QStringLiteral("32"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port of a water meter."),
                                  QStringLiteral("path"));
    parser.addOptions({model, port});
    parser.process(app);

    QTextStream out(stdout);
    // The table starts from defaults and the global model is set before the link is built, since
    // settingsIdsOf(currentDeviceType) is used later to count this model's settings.
    SettingsTable::resetSettingsToDefaults();
    currentDeviceType = static_cast<uint8_t>(parser.value(model).toUInt());
    DeviceExchanger link;

    // Any exchange error ends the event loop with exit code 1. out and app are captured by
    // reference, which works because both live until main returns.
    QObject::connect(&link, &DeviceExchanger::ExchangeError, [&](const QString& e) {
        out << "error: " << e << Qt::endl;
        app.exit(1);
    });
    bool stateShown = false;
    bool connected = false;
    // The run is a chain: handshake, then LoadState, then StateLoaded asks for LoadSettings, then
    // SettingsLoaded exits with 0.
    QObject::connect(&link, &DeviceExchanger::DeviceConnected, [&](EDeviceType type) {
        // Every state pass reads the type again; the first answer is the handshake.
        if (connected)
            return;
        connected = true;
        out << "connected on " << link.portName() << ", model " << int(type) << Qt::endl;
        link.LoadState();
    });
    // Prints and asks for the settings only on the first StateLoaded, so LoadSettings is requested
    // once.
    QObject::connect(&link, &DeviceExchanger::StateLoaded, [&] {
        if (stateShown)
            return;
        stateShown = true;
        out << "IMEI      " << text(0x428) << "\nICCID     " << text(0x429) << "\nfirmware  "
            << text(0x3F1) << "\ndevice UTC "
            << QDateTime::fromSecsSinceEpoch(SettingsTable::read<uint32_t>(0x3F0), Qt::UTC)
                   .toString(Qt::ISODate)
            << "\nCSQ       " << SettingsTable::read<uint8_t>(0x40C) << Qt::endl;
        link.LoadSettings();
    });
    QObject::connect(&link, &DeviceExchanger::SettingsLoaded, [&] {
        // The count is the number of setting ids listed for the model, taken from settingsIdsOf.
        out << "settings  " << settingsIdsOf(currentDeviceType).size() << " values read; APN "
            << text(0x04A) << ", broker " << text(0x042) << ":" << text(0x043) << Qt::endl;
        app.exit(0);
    });

    // When no device is found, main returns 1 before the event loop starts. Without --port the
    // value passed is empty.
    if (!link.SearchDevice(parser.value(port))) {
        out << "no device found" << Qt::endl;
        return 1;
    }
    // Watchdog: if the chain has not ended within 60 s, main exits with 1.
    QTimer::singleShot(60000, &app, [&] {
        out << "no answer within 60 s" << Qt::endl;
        app.exit(1);
    });
    return app.exec();
}
