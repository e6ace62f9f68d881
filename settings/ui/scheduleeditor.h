#pragma once

#include "formpart.h"
#include "schedulerecord.h"

#include <QObject>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The widgets of one schedule editor, built in code inside its group.
struct ServerScheduleUi {
    QWidget* dailyPanel = nullptr;
    QCheckBox* hours[24] = {};
    QWidget* monthlyPanel = nullptr;
    QLabel* monthlyHourLabel = nullptr;
    QSpinBox* monthlyHour = nullptr;
    QCheckBox* monthlyRandom = nullptr;
    QCheckBox* days[31] = {};
    QCheckBox* lastDay = nullptr;
    QWidget* weeklyPanel = nullptr;
    QLabel* weeklyHourLabel = nullptr;
    QSpinBox* weeklyHour = nullptr;
    QCheckBox* weeklyRandom = nullptr;
    QCheckBox* weekdays[7] = {};
    QWidget* hourlyPanel = nullptr;
    QCheckBox* minutes[12] = {};
    QPushButton* checkAll[4] = {}; // daily, monthly, weekly, hourly
    QSpinBox* repeats = nullptr;   // transmission editor only
    QSpinBox* period = nullptr;
    QLabel* attemptLabels[3] = {};
    QLabel* typeLabel = nullptr;
    QComboBox* type = nullptr;
};

// Builds a schedule editor and moves its record to and from the store.
namespace ScheduleEditor {

// `attempts` adds the retry controls and shows the random-time boxes.
void compose(ServerScheduleUi& ui, QGroupBox* container, bool attempts);
void translate(ServerScheduleUi& ui, bool transmit);
// Shows the panel of the record's type; type 0 becomes daily.
void showPanel(ServerScheduleUi& ui, TSchedule& record);
// The record as the editor shows it and stores it back: type 0 as daily, the
// hour of a monthly or weekly record within a day.
void showAsRecord(TSchedule& record);
void toRecord(const ServerScheduleUi& ui, TSchedule& record);
void fromRecord(ServerScheduleUi& ui, const TSchedule& record);

} // namespace ScheduleEditor

// The two editors of the settings page as one part of the form.
class ScheduleEditors : public QObject, public FormPart {
    Q_OBJECT
public:
    static constexpr uint16_t kTransmissionId = 0x0D2;
    static constexpr uint16_t kCollectionId = 0x0D3;
    static constexpr uint16_t kRetryId = 0x0D4;

    ScheduleEditors(QGroupBox* transmission, QGroupBox* collection, QObject* parent = nullptr);

    ServerScheduleUi& transmission() { return m_tx; }
    ServerScheduleUi& collection() { return m_col; }

    void loadFromStore() override; // rows -> editors, then the panels
    void storeToStore() override;  // editors -> rows, then the panels
    // What loading the editors from the store and storing them back writes,
    // without building them: the rows as the editors would show them.
    static void storeAsShown();
    void retranslate();

private:
    void showPanels(bool storeType);

    ServerScheduleUi m_tx;
    ServerScheduleUi m_col;
};
