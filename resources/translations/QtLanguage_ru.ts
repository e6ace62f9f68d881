<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DeviceExchanger</name>
    <message>
        <source>Can&apos;t save settings, device isn&apos;t connected</source>
        <translation>Невозможно сохранить настройки: устройство не подключено</translation>
    </message>
    <message>
        <source>Device is found, but it&apos;s busy</source>
        <translation>Устройство найдено, но порт занят</translation>
    </message>
    <message>
        <source>Connection with device is lost</source>
        <translation>Связь с устройством потеряна</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Device reconnected</source>
        <translation>Устройство переподключено</translation>
    </message>
    <message>
        <source>Device settings received</source>
        <translation>Настройки устройства получены</translation>
    </message>
    <message>
        <source>Device settings applied</source>
        <translation>Настройки устройства применены</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Доступ запрещён</translation>
    </message>
    <message>
        <source>Error save settings</source>
        <translation>Ошибка сохранения настроек</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Exceed number of attempts</source>
        <translation>Превышено число попыток</translation>
    </message>
    <message>
        <source>Wait for device reconnection...</source>
        <translation>Ожидание переподключения устройства...</translation>
    </message>
    <message>
        <source>Uploading firmware...</source>
        <translation>Загрузка прошивки...</translation>
    </message>
    <message>
        <source>Frimware uploading done, device disconnected</source>
        <translation>Прошивка загружена, устройство отключено</translation>
    </message>
    <message>
        <source>Frimware uploading failed, device disconnected</source>
        <translation>Ошибка загрузки прошивки, устройство отключено</translation>
    </message>
    <message>
        <source>Can&apos;t update firmware, flash memory corruption. Device disconnected</source>
        <translation>Невозможно обновить прошивку: повреждена флеш-память. Устройство отключено</translation>
    </message>
</context>
</TS>
