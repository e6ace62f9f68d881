#include "formparts.h"

#include "extendedmodbuswidget.h"
#include "formbinding.h"
#include "inputssettingswidget.h"
#include "modbuspollrows.h"
#include "onewiresettingstable.h"
#include "scheduleeditor.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QSet>

// One editor's place among the form's parts, before and after it is built.
class FormParts::Slot : public FormPart {
public:
    Slot(std::function<FormPart*()> built, std::function<void()> storeUnbuilt)
        : m_built(std::move(built)), m_storeUnbuilt(std::move(storeUnbuilt)) {}

    // An editor built later loads itself then.
    void loadFromStore() override {
        if (FormPart* part = m_built())
            part->loadFromStore();
    }
    void storeToStore() override {
        if (FormPart* part = m_built())
            part->storeToStore();
        else if (m_storeUnbuilt)
            m_storeUnbuilt();
    }

private:
    std::function<FormPart*()> m_built;
    std::function<void()> m_storeUnbuilt;
};

FormParts::FormParts(Ui::MainWindow& form, FormBinding& binding, QObject* parent)
    : QObject(parent), m_form(form), m_binding(binding) {
    using Models = FormBinding::Models;
    // The 1-Wire table and the Modbus rows and table write back the start
    // store as it is; the other two change it.
    const auto add = [this](std::function<FormPart*()> built, std::function<void()> unbuilt,
                            Models models) {
        m_slots.append(new Slot(std::move(built), std::move(unbuilt)));
        m_binding.addPart(m_slots.last(), models);
    };
    add([this] { return m_schedules; }, &ScheduleEditors::storeAsShown, Models::All);
    add([this] { return m_oneWireTable; }, {}, Models::All);
    add([this] { return m_modbusRows; }, {}, Models::SimpleModbus);
    add([this] { return m_modbusTable; }, {}, Models::ExtendedModbus);
    add([this] { return m_inputs; }, &InputsSettingsWidget::storeAsShown, Models::All);
}

FormParts::~FormParts() {
    qDeleteAll(m_slots);
}

namespace {

// A combo box keeps the size it first works out for its texts (the least
// size always, the preferred size unless it adjusts to its contents) until its
// items change, whatever language its texts are switched to later. The
// editors work theirs out as soon as they are built, in the language the
// window started in, as they did when they were built with the window.
void keepComboSizes(QWidget* w) {
    QList<QComboBox*> boxes = w->findChildren<QComboBox*>();
    if (auto* box = qobject_cast<QComboBox*>(w))
        boxes.append(box);
    for (QComboBox* box : std::as_const(boxes)) {
        box->sizeHint();
        box->minimumSizeHint();
    }
}

} // namespace

void FormParts::buildOnFormUse() {
    m_binding.setBeforeUse([this] { build(); });
}

QList<QWidget*> FormParts::hosts() const {
    return {m_form.oneWireGB,
            m_form.modbusFunctionsLayout->parentWidget(),
            m_form.modbusPollGroup,
            m_form.inputsSettingsGroup,
            m_form.serverTxScheduleGroup,
            m_form.serverCollectScheduleGroup};
}

void FormParts::build() {
    if (m_built)
        return;
    m_built = true;
    QSet<QObject*> formChildren;
    for (QWidget* host : hosts())
        for (QObject* child : host->children())
            formChildren.insert(child);

    // In the order the window always built them: the focus chain follows it.
    m_oneWireTable = new OneWireSettingsTable(m_form.oneWireGB);
    m_form.oneWireGBLayout->insertWidget(0, m_oneWireTable);
    m_modbusRows = new ModbusPollRows(m_form.modbusFunctionsLayout, this);
    m_modbusTable = new ExtendedModbusWidget(m_form.modbusPollGroup);
    m_form.modbusLayout_2->addWidget(m_modbusTable, 1, Qt::AlignLeft);
    m_inputs = new InputsSettingsWidget(m_form.inputsSettingsGroup);
    m_form.inputsSettingsLayout->addWidget(m_inputs);
    m_schedules =
        new ScheduleEditors(m_form.serverTxScheduleGroup, m_form.serverCollectScheduleGroup, this);

    // They show the store as the form shows it, before any of their changes
    // can reach the store.
    using Models = FormBinding::Models;
    const std::pair<FormPart*, Models> parts[] = {
        {m_schedules, Models::All},
        {m_oneWireTable, Models::All},
        {m_modbusRows, Models::SimpleModbus},
        {m_modbusTable, Models::ExtendedModbus},
        {m_inputs, Models::All},
    };
    for (const auto& [part, models] : parts)
        if (FormBinding::appliesTo(models, false))
            part->loadFromStore();
    if (m_measured)
        showMeasurements();

    for (QWidget* host : hosts())
        for (QObject* child : host->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || formChildren.contains(child))
                continue;
            m_binding.connectEditor(w);
            m_binding.connectEditors(w);
            keepComboSizes(w);
            // A widget made inside a group already shown waits to be shown,
            // as it would not have had to in a window not shown yet.
            if (w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->setVisible(true);
        }
    if (m_afterBuild)
        m_afterBuild();
}

ScheduleEditors& FormParts::schedules() {
    build();
    return *m_schedules;
}

OneWireSettingsTable& FormParts::oneWireTable() {
    build();
    return *m_oneWireTable;
}

ModbusPollRows& FormParts::modbusRows() {
    build();
    return *m_modbusRows;
}

ExtendedModbusWidget& FormParts::modbusTable() {
    build();
    return *m_modbusTable;
}

InputsSettingsWidget& FormParts::inputs() {
    build();
    return *m_inputs;
}

void FormParts::showTemperatures() {
    // A table built later shows the temperatures from the start.
    if (m_built)
        m_oneWireTable->refreshTemperatures();
}

void FormParts::showMeasurements() {
    if (!m_built) {
        m_measured = true;
        return;
    }
    m_modbusRows->showResults();
    if (FormBinding::appliesTo(FormBinding::Models::ExtendedModbus, false))
        m_modbusTable->refreshResults();
}
