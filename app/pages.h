#pragma once

// The pages of the window's page stack, by index.
enum Page {
    SystemPage = 0,
    SettingsPage = 1,
    ModbusPage = 2,
    ModbusExtPage = 3,
    OneWirePage = 4,
    DevicePage = 5,
    ProductionPage = 6
};
