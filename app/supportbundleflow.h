#pragma once

#include "valuenames.h"

#include <QObject>
#include <QString>
#include <cstdint>

class DeviceExchanger;
class QWidget;

// "Save support bundle...": asks where, writes the bundle of the current
// model, its store and the link's recent traffic, and says how it went.
class SupportBundleFlow : public QObject {
    Q_OBJECT
public:
    SupportBundleFlow(QWidget* window, DeviceExchanger& link, QObject* parent = nullptr);

    void save();

    // The model in file names: "TM-60r2", "WTR", or the code of an unknown one.
    static QString modelTag(uint8_t model);
    // The setting rows named as the settings form's fields that hold them whole.
    static ValueNames settingNames();

private:
    QWidget* m_window;
    DeviceExchanger& m_link;
    QString m_folder; // where the last bundle went
};
