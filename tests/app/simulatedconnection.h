#pragma once

#include "connectionpanel.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QtTest>

// Window timings for tests against the simulated device: quick reconnection
// and watchdog, a state poll the test can wait for.
inline FrameTimings simulatorTimings(int statePollMs = 200) {
    FrameTimings t;
    t.portRefreshMs = 50;
    t.statePollMs = statePollMs;
    t.link.devTypeDelayMs = 10;
    t.link.devTypeDelayFirmwareMs = 2000; // the boot loader's ready line ends the wait
    t.link.commandTimeoutMs = 2000;
    t.link.reconnectDelayMs = 100;
    t.link.firmwareWatchdogMs = 1000;
    return t;
}

// Connects the window to the simulated device as a user would: a water meter
// is chosen in the model list together with its port first.
inline void connectToSimulator(MainWindow& window, const DeviceSimulator& sim, uint8_t model) {
    Ui::MainWindow& f = *window.form();
    if (model == static_cast<uint8_t>(EDeviceType::WTR)) {
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(int(model)));
        QTRY_VERIFY(f.deviceCom->findText(sim.portPath()) >= 0);
        f.deviceCom->setCurrentText(sim.portPath());
    }
    f.ConnectToDeviceBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.connection().isConnected(), 10000);
    QCOMPARE(int(currentDeviceType), int(model));
    QTRY_VERIFY_WITH_TIMEOUT(window.exchanger()->queue().isEmpty(), 10000);
}
