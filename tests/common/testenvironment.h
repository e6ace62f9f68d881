#pragma once

#include <QByteArray>
#include <QDir>
#include <cstdlib>

// Runs a test binary in a private runtime folder, so simulated ports it
// announces are seen only by itself and never by a configurator or another
// test running at the same time. Quiet diagnostic output unless asked for.
inline void useTestEnvironment() {
    QByteArray dir = QDir::tempPath().toLocal8Bit() + "/orvo-test-XXXXXX";
    if (::mkdtemp(dir.data())) {
        ::setenv("XDG_RUNTIME_DIR", dir.constData(), 1);
        // the configurator's own files stay out of the user's folders
        ::setenv("XDG_CONFIG_HOME", (dir + "/config").constData(), 1);
        ::setenv("XDG_DATA_HOME", (dir + "/data").constData(), 1);
    }
    if (!::getenv("QT_LOGGING_RULES"))
        ::setenv("QT_LOGGING_RULES", "orvo.*.debug=false", 1);
}

// QTEST_GUILESS_MAIN with the environment above set up first.
#define ORVO_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char** argv) {                                                              \
        useTestEnvironment();                                                                      \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// The same for widget tests, under the offscreen platform.
#define ORVO_WIDGET_TEST_MAIN(TestObject)                                                          \
    int main(int argc, char** argv) {                                                              \
        useTestEnvironment();                                                                      \
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);                                               \
        QApplication app(argc, argv);                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
