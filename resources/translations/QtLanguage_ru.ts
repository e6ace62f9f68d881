<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Program picture</source>
        <translation>Изображение программы</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Orvo NB-IoT configurator&lt;/h2&gt;&lt;p&gt;Version: %1&lt;br&gt;Build date: %2&lt;/p&gt;&lt;h4&gt;Support&lt;/h4&gt;&lt;p&gt;Phone: +7 800 555-01-23 (free within Russia)&lt;/p&gt;&lt;p&gt;Phone: +7 495 555-01-45&lt;/p&gt;&lt;p&gt;E-mail: &lt;a href=&quot;mailto:support@orvo.example&quot;&gt;support@orvo.example&lt;/a&gt;&lt;/p&gt;&lt;p&gt;Forum: &lt;a href=&quot;https://forum.orvo.example&quot;&gt;forum.orvo.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Developer&lt;/h4&gt;&lt;p&gt;Orvo Telemetry&lt;br&gt;&lt;a href=&quot;https://orvo.example&quot;&gt;orvo.example&lt;/a&gt;, &lt;a href=&quot;https://docs.orvo.example&quot;&gt;docs.orvo.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Orvo Telemetry, %3&lt;/h4&gt;</source>
        <translation>&lt;h2&gt;Конфигуратор Orvo NB-IoT&lt;/h2&gt;&lt;p&gt;Версия: %1&lt;br&gt;Дата сборки: %2&lt;/p&gt;&lt;h4&gt;Поддержка&lt;/h4&gt;&lt;p&gt;Телефон: +7 800 555-01-23 (бесплатно по России)&lt;/p&gt;&lt;p&gt;Телефон: +7 495 555-01-45&lt;/p&gt;&lt;p&gt;Эл. почта: &lt;a href=&quot;mailto:support@orvo.example&quot;&gt;support@orvo.example&lt;/a&gt;&lt;/p&gt;&lt;p&gt;Форум: &lt;a href=&quot;https://forum.orvo.example&quot;&gt;forum.orvo.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Разработчик&lt;/h4&gt;&lt;p&gt;Orvo Telemetry&lt;br&gt;&lt;a href=&quot;https://orvo.example&quot;&gt;orvo.example&lt;/a&gt;, &lt;a href=&quot;https://docs.orvo.example&quot;&gt;docs.orvo.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Orvo Telemetry, %3&lt;/h4&gt;</translation>
    </message>
</context>
<context>
    <name>ApplyFlow</name>
    <message>
        <source>Apply settings</source>
        <translation>Применить настройки</translation>
    </message>
    <message>
        <source>The device&apos;s settings have not been read in this connection: there is nothing to compare the form with, and no snapshot of the device&apos;s settings can be kept.

Apply the form&apos;s settings anyway?</source>
        <translation>Настройки устройства в этом подключении не считывались: форму не с чем сравнить, и снимок настроек устройства сохранить нельзя.

Всё равно применить настройки формы?</translation>
    </message>
    <message>
        <source>The form holds the same settings as the device.

Apply them anyway?</source>
        <translation>В форме те же настройки, что и в устройстве.

Всё равно применить их?</translation>
    </message>
    <message numerus="yes">
        <source>Apply will change %n field(s) on the device.</source>
        <translation>
            <numerusform>Применение изменит %n поле в устройстве.</numerusform>
            <numerusform>Применение изменит %n поля в устройстве.</numerusform>
            <numerusform>Применение изменит %n полей в устройстве.</numerusform>
        </translation>
    </message>
    <message>
        <source>Apply the settings?</source>
        <translation>Применить настройки?</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <comment>field: on the device → in the form</comment>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The settings were not applied: the device&apos;s present settings could not be kept as a snapshot first.

%1</source>
        <translation>Настройки не применены: не удалось сначала сохранить снимок текущих настроек устройства.

%1</translation>
    </message>
    <message>
        <source>The firmware update was not started: the device&apos;s settings could not be kept as a snapshot first.

%1</source>
        <translation>Обновление прошивки не начато: не удалось сначала сохранить снимок настроек устройства.

%1</translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Проверка не пройдена</translation>
    </message>
    <message numerus="yes">
        <source>The device keeps %n field(s) differently from what was written:</source>
        <translation>
            <numerusform>Устройство хранит %n поле не так, как оно было записано:</numerusform>
            <numerusform>Устройство хранит %n поля не так, как они были записаны:</numerusform>
            <numerusform>Устройство хранит %n полей не так, как они были записаны:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: written %2, the device keeps %3</source>
        <translation>%1: записано %2, в устройстве %3</translation>
    </message>
    <message>
        <source>The device&apos;s settings have not been read in this connection: there is nothing to compare with.</source>
        <translation>Настройки устройства в этом подключении не считывались: сравнивать не с чем.</translation>
    </message>
    <message>
        <source>The form holds the same settings as the device.</source>
        <translation>В форме те же настройки, что и в устройстве.</translation>
    </message>
    <message numerus="yes">
        <source>Apply would change %n field(s) on the device.</source>
        <translation>
            <numerusform>Применение изменило бы %n поле в устройстве.</numerusform>
            <numerusform>Применение изменило бы %n поля в устройстве.</numerusform>
            <numerusform>Применение изменило бы %n полей в устройстве.</numerusform>
        </translation>
    </message>
    <message>
        <source>On the device</source>
        <translation>В устройстве</translation>
    </message>
    <message>
        <source>In the form</source>
        <translation>В форме</translation>
    </message>
    <message>
        <source>The settings file cannot be read: %1</source>
        <translation>Не удаётся прочитать файл настроек: %1</translation>
    </message>
    <message>
        <source>The file holds the settings of another device model: there is nothing to compare.</source>
        <translation>В файле настройки другой модели устройства: сравнивать нечего.</translation>
    </message>
    <message>
        <source>The file holds the same settings as the device.</source>
        <translation>В файле те же настройки, что и в устройстве.</translation>
    </message>
    <message numerus="yes">
        <source>Loading the file would change %n field(s) of the form against the device.</source>
        <translation>
            <numerusform>Загрузка файла изменила бы %n поле формы относительно устройства.</numerusform>
            <numerusform>Загрузка файла изменила бы %n поля формы относительно устройства.</numerusform>
            <numerusform>Загрузка файла изменила бы %n полей формы относительно устройства.</numerusform>
        </translation>
    </message>
    <message>
        <source>In the file</source>
        <translation>В файле</translation>
    </message>
    <message>
        <source>Settings: read from the device</source>
        <translation>Настройки: считаны из устройства</translation>
    </message>
    <message>
        <source>Settings: sent to the device...</source>
        <translation>Настройки: отправлены в устройство...</translation>
    </message>
    <message>
        <source>Settings: written, not verified</source>
        <translation>Настройки: записаны, не проверены</translation>
    </message>
    <message>
        <source>Settings: written and verified</source>
        <translation>Настройки: записаны и проверены</translation>
    </message>
    <message numerus="yes">
        <source>Settings: written, not verified: %n field(s) differ</source>
        <translation>
            <numerusform>Настройки: записаны, не проверены: отличается %n поле</numerusform>
            <numerusform>Настройки: записаны, не проверены: отличаются %n поля</numerusform>
            <numerusform>Настройки: записаны, не проверены: отличаются %n полей</numerusform>
        </translation>
    </message>
    <message>
        <source>Settings: not written</source>
        <translation>Настройки: не записаны</translation>
    </message>
    <message>
        <source>(not read back)</source>
        <translation>(не считано)</translation>
    </message>
    <message>
        <source>Settings: sent, the device did not confirm them</source>
        <translation>Настройки: отправлены, устройство их не подтвердило</translation>
    </message>
</context>
<context>
    <name>CommandPanel</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the black box?</source>
        <translation>Вы уверены, что хотите очистить чёрный ящик?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Input %1 pulse count set</source>
        <translation>Установка счётчика импульсов входа %1</translation>
    </message>
    <message>
        <source>Enter pulse count:</source>
        <translation>Введите число импульсов:</translation>
    </message>
    <message>
        <source>Password required</source>
        <translation>Требуется пароль</translation>
    </message>
    <message>
        <source>Wrong input</source>
        <translation>Неверный ввод</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare settings</source>
        <translation>Сравнение настроек</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>Device not found. Check the connection and press Connect again.</source>
        <translation>Устройство не найдено. Проверьте подключение и нажмите «Подключить» ещё раз.</translation>
    </message>
</context>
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
<context>
    <name>DialogWithTextEdit</name>
    <message>
        <source>JSON with current settings</source>
        <translation>JSON с текущими настройками</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>ExtendedModbusWidget</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Read Coil Status (0x01)</source>
        <translation>Чтение дискретных выходов (0x01)</translation>
    </message>
    <message>
        <source>Read Discrete Inputs (0x02)</source>
        <translation>Чтение дискретных входов (0x02)</translation>
    </message>
    <message>
        <source>Read Holding Registers (0x03)</source>
        <translation>Чтение регистров хранения (0x03)</translation>
    </message>
    <message>
        <source>Read Input Registers (0x04)</source>
        <translation>Чтение входных регистров (0x04)</translation>
    </message>
    <message>
        <source>Force Single Coil (0x05)</source>
        <translation>Запись одного дискретного выхода (0x05)</translation>
    </message>
    <message>
        <source>Preset Single Register (0x06)</source>
        <translation>Запись одного регистра (0x06)</translation>
    </message>
    <message>
        <source>Force Multiple Coils (0x0F)</source>
        <translation>Запись нескольких дискретных выходов (0x0F)</translation>
    </message>
    <message>
        <source>Preset Multiple Registers (0x10)</source>
        <translation>Запись нескольких регистров (0x10)</translation>
    </message>
    <message>
        <source>Slave ID</source>
        <translation>Адрес ведомого</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Функция</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Read count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Read data</source>
        <translation>Прочитанные данные</translation>
    </message>
    <message>
        <source>Formatted</source>
        <translation>Расшифровка</translation>
    </message>
    <message>
        <source>Timeout, ms</source>
        <translation>Тайм-аут, мс</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;3&quot;&gt;&lt;tr&gt;&lt;td&gt;Register number DEC&lt;/td&gt;&lt;td&gt;Function&lt;/td&gt;&lt;td&gt;Address&lt;/td&gt;&lt;td&gt;Data type&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;000001 - 065536&lt;/td&gt;&lt;td&gt;0x01&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Coils status&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;100001&amp;nbsp;- 165536&lt;/td&gt;&lt;td&gt;0x02&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Discrete inputs&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;300001 - 365536&lt;/td&gt;&lt;td&gt;0x04&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Input registers&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;400001 - 465536&lt;/td&gt;&lt;td&gt;0x03&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Holding registers&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;E.g. if your protocol description uses a notation like 400015 DEC, then use function 0x03 and address 14 DEC&lt;/p&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;3&quot;&gt;&lt;tr&gt;&lt;td&gt;Номер регистра DEC&lt;/td&gt;&lt;td&gt;Функция&lt;/td&gt;&lt;td&gt;Адрес&lt;/td&gt;&lt;td&gt;Тип данных&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;000001 - 065536&lt;/td&gt;&lt;td&gt;0x01&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Дискретные выходы&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;100001&amp;nbsp;- 165536&lt;/td&gt;&lt;td&gt;0x02&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Дискретные входы&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;300001 - 365536&lt;/td&gt;&lt;td&gt;0x04&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Входные регистры&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;400001 - 465536&lt;/td&gt;&lt;td&gt;0x03&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Регистры хранения&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Например, если в описании протокола используется запись вида 400015 DEC, выберите функцию 0x03 и адрес 14 DEC&lt;/p&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Number of ModBus registers to read (register size - 2 bytes)</source>
        <translation>Количество читаемых регистров ModBus (размер регистра - 2 байта)</translation>
    </message>
    <message>
        <source>How the bytes read are shown as a value. The program keeps the chosen format only while it runs: the device does not take it and settings files do not hold it.</source>
        <translation>Как прочитанные байты показываются в виде значения. Программа хранит выбранный формат только пока работает: в устройство он не записывается и в файл настроек не сохраняется.</translation>
    </message>
    <message>
        <source>Address format</source>
        <translation>Формат адреса</translation>
    </message>
    <message>
        <source>ModBus address:
0-65535 DEC
0-0xFFFF HEX</source>
        <translation>Адрес ModBus:
0-65535 DEC
0-0xFFFF HEX</translation>
    </message>
    <message>
        <source>Number of readable registers</source>
        <translation>Количество читаемых регистров</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>FieldChanges</name>
    <message>
        <source>Input %1: mode</source>
        <translation>Вход %1: режим</translation>
    </message>
    <message>
        <source>Input %1: guard trigger</source>
        <translation>Вход %1: срабатывание охраны</translation>
    </message>
    <message>
        <source>Input %1: pulse filter</source>
        <translation>Вход %1: фильтр импульсов</translation>
    </message>
    <message>
        <source>Input %1: pulse alarm thresholds</source>
        <translation>Вход %1: пороги тревоги по импульсам</translation>
    </message>
    <message>
        <source>RT-22 polling list, part %1</source>
        <translation>Список опроса RT-22, часть %1</translation>
    </message>
    <message>
        <source>Poll list</source>
        <translation>Список опроса</translation>
    </message>
    <message>
        <source>Poll table</source>
        <translation>Таблица опроса</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Transmission attempts and pause</source>
        <translation>Попытки передачи и пауза</translation>
    </message>
    <message>
        <source>Thresholds of the sensors</source>
        <translation>Пороги датчиков</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>Setting %1</source>
        <translation>Настройка %1</translation>
    </message>
</context>
<context>
    <name>FileServerLauncher</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Cannot keep the fetched file %1.</source>
        <translation>Не удалось сохранить полученный файл %1.</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Update the device&apos;s firmware with %1 from the file server?</source>
        <translation>Обновить прошивку устройства файлом %1 с файлового сервера?</translation>
    </message>
    <message>
        <source>Save fetched file</source>
        <translation>Сохранить полученный файл</translation>
    </message>
    <message>
        <source>Cannot save the file %1.</source>
        <translation>Не удалось сохранить файл %1.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdWindow</name>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Firmware update progress</source>
        <translation>Ход обновления прошивки</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel update</source>
        <translation>Отменить обновление</translation>
    </message>
    <message>
        <source>The update has not finished and stays pending: the next connection to the device resumes it with %1. Until then settings written one by one are not sent.</source>
        <translation>Обновление не завершено и остаётся в ожидании: при следующем подключении к устройству оно продолжится с файлом %1. До этого отдельные значения настроек не отправляются.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateFlow</name>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Device is not connected yet. Upload firmware to device after connection?</source>
        <translation>Устройство ещё не подключено. Загрузить прошивку в устройство после подключения?</translation>
    </message>
    <message>
        <source>Firmware update pending</source>
        <translation>Обновление прошивки ожидает</translation>
    </message>
    <message>
        <source>The update with %1 has not finished: the next connection to the device resumes it. Cancel that update?</source>
        <translation>Обновление файлом %1 не завершено: при следующем подключении к устройству оно продолжится. Отменить это обновление?</translation>
    </message>
    <message>
        <source>Choose firmware file</source>
        <translation>Выберите файл прошивки</translation>
    </message>
    <message>
        <source>Orvo firmware (*.obf)</source>
        <translation>Прошивка Orvo (*.obf)</translation>
    </message>
    <message>
        <source>Updating firmware</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Do you really want to start a firmware upgrade?</source>
        <translation>Вы действительно хотите начать обновление прошивки?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Can&apos;t open file</source>
        <translation>Невозможно открыть файл</translation>
    </message>
    <message>
        <source>The firmware update has been cancelled</source>
        <translation>Обновление прошивки отменено</translation>
    </message>
    <message>
        <source>Connecting to resume the firmware update with %1...</source>
        <translation>Подключение для продолжения обновления прошивки файлом %1...</translation>
    </message>
</context>
<context>
    <name>InputsSettingsWidget</name>
    <message>
        <source>Pulse</source>
        <translation>Импульсный</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Охранный</translation>
    </message>
    <message>
        <source>short</source>
        <translation>замыкание</translation>
    </message>
    <message>
        <source>open</source>
        <translation>обрыв</translation>
    </message>
    <message>
        <source>short and open</source>
        <translation>замыкание и обрыв</translation>
    </message>
    <message>
        <source>Pulse filtering
(minimum duration, ms):</source>
        <translation>Фильтрация импульсов
(мин. длительность, мс):</translation>
    </message>
    <message>
        <source>Alarm tresholds:</source>
        <translation>Пороги тревоги:</translation>
    </message>
    <message>
        <source>Input mode:</source>
        <translation>Режим входа:</translation>
    </message>
    <message>
        <source>Alarm on 
(guard mode):</source>
        <translation>Тревога при
(охранный режим):</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>пауза</translation>
    </message>
    <message>
        <source>pulse</source>
        <translation>импульс</translation>
    </message>
    <message>
        <source>More
than:</source>
        <translation>Более
чем:</translation>
    </message>
    <message>
        <source>pulse count</source>
        <translation>число импульсов</translation>
    </message>
    <message>
        <source>over a period</source>
        <translation>за период</translation>
    </message>
    <message>
        <source>Less
than:</source>
        <translation>Менее
чем:</translation>
    </message>
    <message>
        <source>Input %1:</source>
        <translation>Вход %1:</translation>
    </message>
</context>
<context>
    <name>InspectionDateDialog</name>
    <message>
        <source>Change inspection date</source>
        <translation>Изменить дату поверки</translation>
    </message>
    <message>
        <source>Inspection date:</source>
        <translation>Дата поверки:</translation>
    </message>
</context>
<context>
    <name>KM2ModbusDeviceWidget</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Read Coil Status (0x01)</source>
        <translation>Чтение дискретных выходов (0x01)</translation>
    </message>
    <message>
        <source>Read Discrete Inputs (0x02)</source>
        <translation>Чтение дискретных входов (0x02)</translation>
    </message>
    <message>
        <source>Read Holding Registers (0x03)</source>
        <translation>Чтение регистров хранения (0x03)</translation>
    </message>
    <message>
        <source>Read Input Registers (0x04)</source>
        <translation>Чтение входных регистров (0x04)</translation>
    </message>
    <message>
        <source>Function:</source>
        <translation>Функция:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Адрес:</translation>
    </message>
    <message>
        <source>Read data:</source>
        <translation>Прочитано:</translation>
    </message>
</context>
<context>
    <name>LabelPrinter</name>
    <message>
        <source>The label could not be composed</source>
        <translation>Не удалось составить этикетку</translation>
    </message>
    <message>
        <source>No label printer is chosen</source>
        <translation>Не выбран принтер этикеток</translation>
    </message>
    <message>
        <source>The label printer &quot;%1&quot; is not available</source>
        <translation>Принтер этикеток «%1» недоступен</translation>
    </message>
    <message>
        <source>The label printer &quot;%1&quot; did not start the job</source>
        <translation>Принтер этикеток «%1» не начал печать</translation>
    </message>
    <message>
        <source>The label printer &quot;%1&quot; failed the job</source>
        <translation>Принтер этикеток «%1» не выполнил печать</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>ModBus settings</source>
        <translation>Настройки ModBus</translation>
    </message>
    <message>
        <source>1-Wire settings</source>
        <translation>Настройки 1-Wire</translation>
    </message>
    <message>
        <source>Production tests</source>
        <translation>Производственные тесты</translation>
    </message>
    <message>
        <source>Device model</source>
        <translation>Модель устройства</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source> Connect</source>
        <translation> Подключить</translation>
    </message>
    <message>
        <source> Disconnect</source>
        <translation> Отключить</translation>
    </message>
    <message>
        <source> Get settings</source>
        <translation> Считать настройки</translation>
    </message>
    <message>
        <source> Apply settings</source>
        <translation> Применить настройки</translation>
    </message>
    <message>
        <source> Save settings</source>
        <translation> Сохранить настройки</translation>
    </message>
    <message>
        <source> Load settings</source>
        <translation> Загрузить настройки</translation>
    </message>
    <message>
        <source> Update firmware</source>
        <translation> Обновить прошивку</translation>
    </message>
    <message>
        <source>   File server</source>
        <translation>   Файловый сервер</translation>
    </message>
    <message>
        <source>ModBus poll</source>
        <translation>Опрос ModBus</translation>
    </message>
    <message>
        <source> Language: </source>
        <translation> Язык: </translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Информация об устройстве</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Модель:</translation>
    </message>
    <message>
        <source>Firmware:</source>
        <translation>Прошивка:</translation>
    </message>
    <message>
        <source>Modem firmware:</source>
        <translation>Прошивка модема:</translation>
    </message>
    <message>
        <source>Modem model:</source>
        <translation>Модель модема:</translation>
    </message>
    <message>
        <source>IMEI:</source>
        <translation>IMEI:</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID:</translation>
    </message>
    <message>
        <source>IMSI:</source>
        <translation>IMSI:</translation>
    </message>
    <message>
        <source>UID:</source>
        <translation>UID:</translation>
    </message>
    <message>
        <source>Device time (UTC):</source>
        <translation>Время устройства (UTC):</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Registration:</source>
        <translation>Регистрация:</translation>
    </message>
    <message>
        <source>Signal quality (CSQ):</source>
        <translation>Качество сигнала (CSQ):</translation>
    </message>
    <message>
        <source>RSRP, dBm:</source>
        <translation>RSRP, дБм:</translation>
    </message>
    <message>
        <source>RSRQ, dB:</source>
        <translation>RSRQ, дБ:</translation>
    </message>
    <message>
        <source>RSSI, dBm:</source>
        <translation>RSSI, дБм:</translation>
    </message>
    <message>
        <source>SNR, dB:</source>
        <translation>SNR, дБ:</translation>
    </message>
    <message>
        <source>MCC:</source>
        <translation>MCC:</translation>
    </message>
    <message>
        <source>MNC:</source>
        <translation>MNC:</translation>
    </message>
    <message>
        <source>TAC:</source>
        <translation>TAC:</translation>
    </message>
    <message>
        <source>Cell ID:</source>
        <translation>ID соты:</translation>
    </message>
    <message>
        <source>Band:</source>
        <translation>Диапазон:</translation>
    </message>
    <message>
        <source>Local IP:</source>
        <translation>Локальный IP:</translation>
    </message>
    <message>
        <source>Connection time:</source>
        <translation>Время соединения:</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <source>Send data</source>
        <translation>Отправить данные</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Чёрный ящик</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>Записей:</translation>
    </message>
    <message>
        <source>Packets sent:</source>
        <translation>Отправлено пакетов:</translation>
    </message>
    <message>
        <source>Compose</source>
        <translation>Сформировать</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Temperature, °C:</source>
        <translation>Температура, °C:</translation>
    </message>
    <message>
        <source>Battery level, %:</source>
        <translation>Заряд батареи, %:</translation>
    </message>
    <message>
        <source>Battery voltage:</source>
        <translation>Напряжение батареи:</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Питание</translation>
    </message>
    <message>
        <source>Supply voltage:</source>
        <translation>Напряжение питания:</translation>
    </message>
    <message>
        <source>8 V output:</source>
        <translation>Выход 8 В:</translation>
    </message>
    <message>
        <source>Hall sensor</source>
        <translation>Датчик Холла</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Состояние:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>hex</source>
        <translation>hex</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Show or hide the password</source>
        <translation>Показать или скрыть пароль</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Hardware version:</source>
        <translation>Версия аппаратуры:</translation>
    </message>
    <message>
        <source>Enable calibration mode</source>
        <translation>Включить режим калибровки</translation>
    </message>
    <message>
        <source>Reset measured data</source>
        <translation>Сбросить измеренные данные</translation>
    </message>
    <message>
        <source>Lock reset</source>
        <translation>Сброс блокировки</translation>
    </message>
    <message>
        <source>NB-IoT bands</source>
        <translation>Диапазоны NB-IoT</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора:</translation>
    </message>
    <message>
        <source>Collection period beyond thresholds:</source>
        <translation>Период сбора вне порогов:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Modem priority:</source>
        <translation>Приоритет модема:</translation>
    </message>
    <message>
        <source>Operation mode:</source>
        <translation>Режим работы:</translation>
    </message>
    <message>
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <source>Topic:</source>
        <translation>Топик:</translation>
    </message>
    <message>
        <source>Client name:</source>
        <translation>Имя клиента:</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Аутентификация</translation>
    </message>
    <message>
        <source>QoS:</source>
        <translation>QoS:</translation>
    </message>
    <message>
        <source>Settings topic</source>
        <translation>Топик настроек</translation>
    </message>
    <message>
        <source>External interface</source>
        <translation>Внешний интерфейс</translation>
    </message>
    <message>
        <source>Interface parameters</source>
        <translation>Параметры интерфейса</translation>
    </message>
    <message>
        <source>Answer time-out, ms:</source>
        <translation>Тайм-аут ответа, мс:</translation>
    </message>
    <message>
        <source>Hall sensor actions</source>
        <translation>Действия датчика Холла</translation>
    </message>
    <message>
        <source>Resistance control</source>
        <translation>Контроль сопротивления</translation>
    </message>
    <message>
        <source>Current loop</source>
        <translation>Токовая петля</translation>
    </message>
    <message>
        <source>Enable 8 V output</source>
        <translation>Включить выход 8 В</translation>
    </message>
    <message>
        <source>Alarm panel</source>
        <translation>Охранная панель</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>Сонар</translation>
    </message>
    <message>
        <source>Transmission schedule</source>
        <translation>Расписание передачи</translation>
    </message>
    <message>
        <source>Collection schedule</source>
        <translation>Расписание сбора</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Входы</translation>
    </message>
    <message>
        <source>ModBus line</source>
        <translation>Линия ModBus</translation>
    </message>
    <message>
        <source>Feed sensors with 8 V</source>
        <translation>Питать датчики 8 В</translation>
    </message>
    <message>
        <source>Poll list</source>
        <translation>Список опроса</translation>
    </message>
    <message>
        <source>ModBus ext</source>
        <translation>ModBus расш.</translation>
    </message>
    <message>
        <source>Extended ModBus polling</source>
        <translation>Расширенный опрос ModBus</translation>
    </message>
    <message>
        <source>1-Wire sensors</source>
        <translation>Датчики 1-Wire</translation>
    </message>
    <message>
        <source>Add all sensors</source>
        <translation>Добавить все датчики</translation>
    </message>
    <message>
        <source>Add sensors one by one</source>
        <translation>Добавлять датчики по одному</translation>
    </message>
    <message>
        <source>Delete all sensors</source>
        <translation>Удалить все датчики</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Inputs 1 and 2</source>
        <translation>Входы 1 и 2</translation>
    </message>
    <message>
        <source>Input 1:</source>
        <translation>Вход 1:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reset the pulse counter of input 1</source>
        <translation>Сбросить счётчик импульсов входа 1</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Задать</translation>
    </message>
    <message>
        <source>Set the pulse counter of input 1</source>
        <translation>Задать счётчик импульсов входа 1</translation>
    </message>
    <message>
        <source>Input 2:</source>
        <translation>Вход 2:</translation>
    </message>
    <message>
        <source>Reset the pulse counter of input 2</source>
        <translation>Сбросить счётчик импульсов входа 2</translation>
    </message>
    <message>
        <source>Set the pulse counter of input 2</source>
        <translation>Задать счётчик импульсов входа 2</translation>
    </message>
    <message>
        <source>1-Wire temperatures, °C</source>
        <translation>Температуры 1-Wire, °C</translation>
    </message>
    <message>
        <source>Sensor 1:</source>
        <translation>Датчик 1:</translation>
    </message>
    <message>
        <source>Sensor 2:</source>
        <translation>Датчик 2:</translation>
    </message>
    <message>
        <source>Sensor 3:</source>
        <translation>Датчик 3:</translation>
    </message>
    <message>
        <source>Sensor 4:</source>
        <translation>Датчик 4:</translation>
    </message>
    <message>
        <source>Sensor 5:</source>
        <translation>Датчик 5:</translation>
    </message>
    <message>
        <source>Sensor 6:</source>
        <translation>Датчик 6:</translation>
    </message>
    <message>
        <source>Sensor 7:</source>
        <translation>Датчик 7:</translation>
    </message>
    <message>
        <source>Sensor 8:</source>
        <translation>Датчик 8:</translation>
    </message>
    <message>
        <source>Sensor 9:</source>
        <translation>Датчик 9:</translation>
    </message>
    <message>
        <source>Sensor 10:</source>
        <translation>Датчик 10:</translation>
    </message>
    <message>
        <source>Inputs 3 and 4</source>
        <translation>Входы 3 и 4</translation>
    </message>
    <message>
        <source>Input 3:</source>
        <translation>Вход 3:</translation>
    </message>
    <message>
        <source>Reset the pulse counter of input 3</source>
        <translation>Сбросить счётчик импульсов входа 3</translation>
    </message>
    <message>
        <source>Set the pulse counter of input 3</source>
        <translation>Задать счётчик импульсов входа 3</translation>
    </message>
    <message>
        <source>Input 4:</source>
        <translation>Вход 4:</translation>
    </message>
    <message>
        <source>Reset the pulse counter of input 4</source>
        <translation>Сбросить счётчик импульсов входа 4</translation>
    </message>
    <message>
        <source>Set the pulse counter of input 4</source>
        <translation>Задать счётчик импульсов входа 4</translation>
    </message>
    <message>
        <source>Inputs 5 and 6</source>
        <translation>Входы 5 и 6</translation>
    </message>
    <message>
        <source>Input 5:</source>
        <translation>Вход 5:</translation>
    </message>
    <message>
        <source>Reset the pulse counter of input 5</source>
        <translation>Сбросить счётчик импульсов входа 5</translation>
    </message>
    <message>
        <source>Set the pulse counter of input 5</source>
        <translation>Задать счётчик импульсов входа 5</translation>
    </message>
    <message>
        <source>Input 6:</source>
        <translation>Вход 6:</translation>
    </message>
    <message>
        <source>Reset the pulse counter of input 6</source>
        <translation>Сбросить счётчик импульсов входа 6</translation>
    </message>
    <message>
        <source>Set the pulse counter of input 6</source>
        <translation>Задать счётчик импульсов входа 6</translation>
    </message>
    <message>
        <source>Current, mA:</source>
        <translation>Ток, мА:</translation>
    </message>
    <message>
        <source>ADC, V:</source>
        <translation>АЦП, В:</translation>
    </message>
    <message>
        <source>Resistance channels</source>
        <translation>Каналы сопротивления</translation>
    </message>
    <message>
        <source>Channel A insulation, kOhm:</source>
        <translation>Изоляция канала A, кОм:</translation>
    </message>
    <message>
        <source>Channel A signal wire, Ohm:</source>
        <translation>Сигнальный провод канала A, Ом:</translation>
    </message>
    <message>
        <source>Channel B insulation, kOhm:</source>
        <translation>Изоляция канала B, кОм:</translation>
    </message>
    <message>
        <source>Channel B signal wire, Ohm:</source>
        <translation>Сигнальный провод канала B, Ом:</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>ADC 1, V:</source>
        <translation>АЦП 1, В:</translation>
    </message>
    <message>
        <source>ADC 2, V:</source>
        <translation>АЦП 2, В:</translation>
    </message>
    <message>
        <source>Water meter</source>
        <translation>Счётчик воды</translation>
    </message>
    <message>
        <source>Readings, m³:</source>
        <translation>Показания, м³:</translation>
    </message>
    <message>
        <source>Diameter, mm:</source>
        <translation>Диаметр, мм:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Change the serial number (needs the password)</source>
        <translation>Изменить серийный номер (нужен пароль)</translation>
    </message>
    <message>
        <source>Verification date:</source>
        <translation>Дата поверки:</translation>
    </message>
    <message>
        <source>Change the verification date (needs the password)</source>
        <translation>Изменить дату поверки (нужен пароль)</translation>
    </message>
    <message>
        <source>Modem operating time, h:</source>
        <translation>Наработка модема, ч:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>Black box records:</source>
        <translation>Записей в чёрном ящике:</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Расстояние:</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>Production</source>
        <translation>Производство</translation>
    </message>
    <message>
        <source>Production test</source>
        <translation>Производственный тест</translation>
    </message>
    <message>
        <source>Print label</source>
        <translation>Печать этикетки</translation>
    </message>
    <message>
        <source>Device output</source>
        <translation>Вывод устройства</translation>
    </message>
    <message>
        <source>Band 1</source>
        <translation>Диапазон 1</translation>
    </message>
    <message>
        <source>Band 3</source>
        <translation>Диапазон 3</translation>
    </message>
    <message>
        <source>Band 5</source>
        <translation>Диапазон 5</translation>
    </message>
    <message>
        <source>Band 8</source>
        <translation>Диапазон 8</translation>
    </message>
    <message>
        <source>Band 20</source>
        <translation>Диапазон 20</translation>
    </message>
    <message>
        <source>Band 28</source>
        <translation>Диапазон 28</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>APN:</source>
        <translation>APN:</translation>
    </message>
    <message>
        <source>up to 39 characters</source>
        <translation>до 39 символов</translation>
    </message>
    <message>
        <source>APN user:</source>
        <translation>Пользователь APN:</translation>
    </message>
    <message>
        <source>up to 29 characters</source>
        <translation>до 29 символов</translation>
    </message>
    <message>
        <source>APN password:</source>
        <translation>Пароль APN:</translation>
    </message>
    <message>
        <source>IP protocol:</source>
        <translation>IP-протокол:</translation>
    </message>
    <message>
        <source>Registration time-out, min:</source>
        <translation>Тайм-аут регистрации, мин:</translation>
    </message>
    <message>
        <source>Own DNS servers</source>
        <translation>Собственные DNS-серверы</translation>
    </message>
    <message>
        <source>Main DNS:</source>
        <translation>Основной DNS:</translation>
    </message>
    <message>
        <source>Alternative DNS:</source>
        <translation>Альтернативный DNS:</translation>
    </message>
    <message>
        <source>Operation and periods</source>
        <translation>Режим и периоды</translation>
    </message>
    <message>
        <source>Close the transparent channel after, min:</source>
        <translation>Закрывать прозрачный канал через, мин:</translation>
    </message>
    <message>
        <source>Broker address:</source>
        <translation>Адрес брокера:</translation>
    </message>
    <message>
        <source>up to 50 characters</source>
        <translation>до 50 символов</translation>
    </message>
    <message>
        <source>Broker port:</source>
        <translation>Порт брокера:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Пользователь:</translation>
    </message>
    <message>
        <source>Retain messages</source>
        <translation>Сохранять сообщения (retain)</translation>
    </message>
    <message>
        <source>Send network statistics</source>
        <translation>Отправлять статистику сети</translation>
    </message>
    <message>
        <source>Acknowledge setting changes</source>
        <translation>Подтверждать изменение настроек</translation>
    </message>
    <message>
        <source>Take the time from the operator</source>
        <translation>Брать время от оператора</translation>
    </message>
    <message>
        <source>Receive settings over MQTT</source>
        <translation>Получать настройки по MQTT</translation>
    </message>
    <message>
        <source>Subscription interval, connection cycles:</source>
        <translation>Интервал подписки, сеансов связи:</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Интерфейс:</translation>
    </message>
    <message>
        <source>Speed, baud:</source>
        <translation>Скорость, бод:</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>Биты данных:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Чётность:</translation>
    </message>
    <message>
        <source>Stop bits:</source>
        <translation>Стоп-биты:</translation>
    </message>
    <message>
        <source>Answer time-out:</source>
        <translation>Тайм-аут ответа:</translation>
    </message>
    <message>
        <source>Current loop on</source>
        <translation>Токовая петля включена</translation>
    </message>
    <message>
        <source>Send data at once when a threshold is crossed</source>
        <translation>Сразу отправлять данные при выходе за порог</translation>
    </message>
    <message>
        <source>Thresholds</source>
        <translation>Пороги</translation>
    </message>
    <message>
        <source>Low, mA:</source>
        <translation>Нижний, мА:</translation>
    </message>
    <message>
        <source>High, mA:</source>
        <translation>Верхний, мА:</translation>
    </message>
    <message>
        <source>Sensor warm-up time, s:</source>
        <translation>Время прогрева датчика, с:</translation>
    </message>
    <message>
        <source>Resistance control on</source>
        <translation>Контроль сопротивления включён</translation>
    </message>
    <message>
        <source>Channel A: send at once on a signal-wire break</source>
        <translation>Канал A: сразу отправлять при обрыве сигнального провода</translation>
    </message>
    <message>
        <source>Channel A: send at once on wet insulation</source>
        <translation>Канал A: сразу отправлять при намокании изоляции</translation>
    </message>
    <message>
        <source>Channel B: send at once on a signal-wire break</source>
        <translation>Канал B: сразу отправлять при обрыве сигнального провода</translation>
    </message>
    <message>
        <source>Channel B: send at once on wet insulation</source>
        <translation>Канал B: сразу отправлять при намокании изоляции</translation>
    </message>
    <message>
        <source>Channel A insulation threshold, kOhm:</source>
        <translation>Порог изоляции канала A, кОм:</translation>
    </message>
    <message>
        <source>Channel B insulation threshold, kOhm:</source>
        <translation>Порог изоляции канала B, кОм:</translation>
    </message>
    <message>
        <source>Inputs and outputs</source>
        <translation>Входы и выходы</translation>
    </message>
    <message>
        <source>When a field is detected:</source>
        <translation>При обнаружении поля:</translation>
    </message>
    <message>
        <source>When the field is lost:</source>
        <translation>При пропадании поля:</translation>
    </message>
    <message>
        <source>Poll the alarm panel</source>
        <translation>Опрашивать охранную панель</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Адрес:</translation>
    </message>
    <message>
        <source>Polling period:</source>
        <translation>Период опроса:</translation>
    </message>
    <message>
        <source>Alarm level:</source>
        <translation>Уровень тревоги:</translation>
    </message>
    <message>
        <source>Slave address:</source>
        <translation>Адрес ведомого:</translation>
    </message>
    <message>
        <source>0 to 255</source>
        <translation>от 0 до 255</translation>
    </message>
    <message>
        <source>Sensor type:</source>
        <translation>Тип датчика:</translation>
    </message>
    <message>
        <source>ModBus polling</source>
        <translation>Опрос ModBus</translation>
    </message>
    <message>
        <source>Poll ModBus sensors</source>
        <translation>Опрашивать датчики ModBus</translation>
    </message>
    <message>
        <source>Poll attempts:</source>
        <translation>Попыток опроса:</translation>
    </message>
    <message>
        <source>Poll now</source>
        <translation>Опросить сейчас</translation>
    </message>
    <message>
        <source>External 1-Wire line on</source>
        <translation>Внешняя линия 1-Wire включена</translation>
    </message>
    <message>
        <source>Polling period, min:</source>
        <translation>Период опроса, мин:</translation>
    </message>
    <message>
        <source>No settings specified. Read the settings before saving!</source>
        <translation>Настройки не заданы. Считайте настройки перед сохранением!</translation>
    </message>
    <message>
        <source>The settings has been saved</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Form a data packet</source>
        <translation>Сформировать пакет данных</translation>
    </message>
    <message>
        <source>Change order of sensors</source>
        <translation>Изменить порядок датчиков</translation>
    </message>
    <message>
        <source>Available once the device state has been read</source>
        <translation>Доступно после чтения состояния устройства</translation>
    </message>
    <message>
        <source>Sensor thresholds</source>
        <translation>Пороги датчиков</translation>
    </message>
    <message>
        <source>Thresholds...</source>
        <translation>Пороги...</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Device model for test:</source>
        <translation>Модель устройства для теста:</translation>
    </message>
    <message>
        <source>Test bench port:</source>
        <translation>Порт испытательного стенда:</translation>
    </message>
    <message>
        <source>Start tests</source>
        <translation>Начать тестирование</translation>
    </message>
    <message>
        <source>Print labels (also after a passed test)</source>
        <translation>Печатать этикетки (и после успешного теста)</translation>
    </message>
    <message>
        <source>TestSettings</source>
        <translation>Настройки тестов</translation>
    </message>
    <message>
        <source>Key list...</source>
        <translation>Список ключей...</translation>
    </message>
    <message>
        <source>Self-test</source>
        <translation>Самотестирование</translation>
    </message>
    <message>
        <source>Self-test checks</source>
        <translation>Проверки самотестирования</translation>
    </message>
    <message>
        <source> Snapshots...</source>
        <translation> Снимки настроек...</translation>
    </message>
    <message>
        <source>Settings kept before they were overwritten; restore one into the form</source>
        <translation>Настройки, сохранённые перед их перезаписью; восстановите нужные в форму</translation>
    </message>
    <message>
        <source> Compare with device</source>
        <translation> Сравнить с устройством</translation>
    </message>
    <message>
        <source>What Apply settings would change on the device</source>
        <translation>Что изменит в устройстве «Применить настройки»</translation>
    </message>
    <message>
        <source> Compare file</source>
        <translation> Сравнить файл</translation>
    </message>
    <message>
        <source>How a settings file differs from the device, before it is loaded</source>
        <translation>Чем файл настроек отличается от устройства, до его загрузки</translation>
    </message>
    <message>
        <source>The device&apos;s settings were kept as a snapshot: %1</source>
        <translation>Настройки устройства сохранены в снимке: %1</translation>
    </message>
    <message>
        <source>Choose file to compare</source>
        <translation>Выберите файл для сравнения</translation>
    </message>
    <message>
        <source>Settings file (*.olsf)</source>
        <translation>Файл настроек (*.olsf)</translation>
    </message>
    <message>
        <source>Save support bundle...</source>
        <translation>Пакет для поддержки...</translation>
    </message>
    <message>
        <source>One zip file for support: program, device, state, settings and the last 10 minutes of link traffic, without passwords</source>
        <translation>Один zip-файл для техподдержки: программа, устройство, состояние, настройки и обмен с устройством за последние 10 минут, без паролей</translation>
    </message>
</context>
<context>
    <name>MessagePresenter</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>ModelCatalogue</name>
    <message>
        <source>Orvo </source>
        <translation>Orvo </translation>
    </message>
    <message>
        <source>WTRC/WTRH</source>
        <translation>WTRC/WTRH</translation>
    </message>
    <message>
        <source>Tidal Orvo WTR</source>
        <translation>Tidal Orvo WTR</translation>
    </message>
    <message>
        <source>Unknown model %1</source>
        <translation>Неизвестная модель %1</translation>
    </message>
</context>
<context>
    <name>ModelSelector</name>
    <message>
        <source>Orvo NB-IoT configurator </source>
        <translation>Конфигуратор Orvo NB-IoT </translation>
    </message>
    <message>
        <source>:/icons/Orvo_logo_en.png</source>
        <translation>:/icons/Orvo_logo_en.png</translation>
    </message>
</context>
<context>
    <name>OneWireSensorsDialog</name>
    <message>
        <source>1-Wire sensors settings</source>
        <translation>Настройки датчиков 1-Wire</translation>
    </message>
    <message>
        <source>Place the sensors in the right order:</source>
        <translation>Расставьте датчики в нужном порядке:</translation>
    </message>
    <message>
        <source>Sensors in their order</source>
        <translation>Датчики по порядку</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Move the selected sensor up</source>
        <translation>Переместить выбранный датчик вверх</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Move the selected sensor down</source>
        <translation>Переместить выбранный датчик вниз</translation>
    </message>
</context>
<context>
    <name>OneWireSensorsModel</name>
    <message>
        <source>Sensor %1</source>
        <translation>Датчик %1</translation>
    </message>
    <message>
        <source>Index %1</source>
        <translation>Индекс %1</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Temperature, °С</source>
        <translation>Температура, °С</translation>
    </message>
    <message>
        <source>not added</source>
        <translation>не добавлен</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>отключён</translation>
    </message>
</context>
<context>
    <name>OneWireSensorsSettings</name>
    <message>
        <source> 1-Wire sensors settings</source>
        <translation> Настройки датчиков 1-Wire</translation>
    </message>
    <message>
        <source>1-Wire off</source>
        <translation>1-Wire выключен</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс</translation>
    </message>
    <message>
        <source>Diff</source>
        <translation>Дифф</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Threshold off</source>
        <translation>Порог выключен</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Differential up &amp; down</source>
        <translation>Дифференциальный вверх и вниз</translation>
    </message>
    <message>
        <source>Differential up</source>
        <translation>Дифференциальный вверх</translation>
    </message>
    <message>
        <source>Differential down</source>
        <translation>Дифференциальный вниз</translation>
    </message>
    <message>
        <source>Temperature %1:</source>
        <translation>Температура %1:</translation>
    </message>
</context>
<context>
    <name>OneWireSettingsTable</name>
    <message>
        <source>Threshold off</source>
        <translation>Порог выключен</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Дифференциальный</translation>
    </message>
    <message>
        <source>Diff. growth</source>
        <translation>Дифф. рост</translation>
    </message>
    <message>
        <source>Diff. decline</source>
        <translation>Дифф. спад</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Индекс</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс</translation>
    </message>
    <message>
        <source>Diff</source>
        <translation>Дифф</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Index %1:</source>
        <translation>Индекс %1:</translation>
    </message>
    <message>
        <source>Index %1</source>
        <translation>Индекс %1</translation>
    </message>
</context>
<context>
    <name>PollBlocksFlow</name>
    <message>
        <source>The RT-22 poll settings could not be read completely: %1. Blocks shown: %2.</source>
        <translation>Настройки опроса RT-22 прочитаны не полностью: %1. Показано блоков: %2.</translation>
    </message>
    <message>
        <source>Error in RT-22 poll settings!</source>
        <translation>Ошибка в настройках опроса RT-22!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The RT-22 poll settings were read with an error: %1. Replace the whole list with the %2 blocks shown?</source>
        <translation>Настройки опроса RT-22 прочитаны с ошибкой: %1. Заменить весь список показанными блоками (%2)?</translation>
    </message>
</context>
<context>
    <name>PortDiagnostics</name>
    <message>
        <source>The port %1 is not there any more: the device was unplugged or is restarting. Plug it in, wait a few seconds and press Connect again.</source>
        <translation>Порта %1 больше нет: устройство отключено или перезагружается. Подключите его, подождите несколько секунд и нажмите «Подключить» ещё раз.</translation>
    </message>
    <message>
        <source>%1 (PID %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program: %2. Close it and press Connect again.</source>
        <translation>Порт %1 занят другой программой: %2. Закройте её и нажмите «Подключить» ещё раз.</translation>
    </message>
    <message>
        <source>You may not open the port %1: its access rights (group %2, mode %3) do not let you read and write it. Ask the administrator to give the group %2 read and write access to the port.</source>
        <translation>У вас нет доступа к порту %1: его права (группа %2, режим %3) не позволяют вам читать и писать в него. Попросите администратора дать группе %2 право на чтение и запись порта.</translation>
    </message>
    <message>
        <source>You may not open the port %1 yet: you are a member of its group %2, but this session started before you were added. Log out and in again (or restart the computer).</source>
        <translation>Порт %1 вам пока недоступен: вы состоите в его группе %2, но текущий сеанс начат до того, как вас в неё добавили. Выйдите из системы и войдите снова (или перезагрузите компьютер).</translation>
    </message>
    <message>
        <source>You may not open the port %1: it belongs to the group %2, and you are not a member. Add yourself to the group %2 (sudo usermod -aG %2 %3) and log in again.</source>
        <translation>У вас нет доступа к порту %1: он принадлежит группе %2, а вы в ней не состоите. Добавьте себя в группу %2 (sudo usermod -aG %2 %3) и войдите в систему заново.</translation>
    </message>
    <message>
        <source>ModemManager (PID %1) is running: for a while after a USB serial port appears it may take the port to probe it for a modem. Wait half a minute and press Connect again; to keep it off the device for good, add a udev rule that sets ID_MM_DEVICE_IGNORE=1 for it.</source>
        <translation>Запущен ModemManager (PID %1): некоторое время после появления последовательного USB-порта он может занимать порт, проверяя, не модем ли это. Подождите полминуты и нажмите «Подключить» ещё раз; чтобы он навсегда оставил устройство в покое, добавьте правило udev, задающее для него ID_MM_DEVICE_IGNORE=1.</translation>
    </message>
    <message>
        <source>No device with the USB identifiers %1 is plugged in, nor any other USB device.</source>
        <translation>Не подключено ни устройство с USB-идентификаторами %1, ни какое-либо другое USB-устройство.</translation>
    </message>
    <message>
        <source>No device with the USB identifiers %1 is plugged in. Plugged in now: %2.</source>
        <translation>Устройство с USB-идентификаторами %1 не подключено. Сейчас подключены: %2.</translation>
    </message>
    <message>
        <source>The device %1 is plugged in, but the system lists no serial port for it. Unplug it, wait a few seconds, plug it in again and press Connect.</source>
        <translation>Устройство %1 подключено, но система не показывает для него последовательного порта. Отключите его, подождите несколько секунд, подключите снова и нажмите «Подключить».</translation>
    </message>
    <message>
        <source>No program that could be seen has the port %1 open, and its access rights let you in. Unplug the device, plug it in again and press Connect.</source>
        <translation>Ни одна из видимых программ не держит порт %1 открытым, и права доступа к нему у вас есть. Отключите устройство, подключите его снова и нажмите «Подключить».</translation>
    </message>
    <message>
        <source>The port %1 is locked by the file %2, which a program (PID %3) left behind when it ended, and you may not remove it. Remove the file (sudo rm %2) and press Connect again.</source>
        <translation>Порт %1 заблокирован файлом %2, который оставила завершившаяся программа (PID %3), а удалить его у вас нет прав. Удалите файл (sudo rm %2) и нажмите «Подключить» ещё раз.</translation>
    </message>
</context>
<context>
    <name>ProductionRun</name>
    <message>
        <source>Self-test requested...</source>
        <translation>Самотестирование запрошено...</translation>
    </message>
    <message>
        <source>The device did not start its self-test.</source>
        <translation>Устройство не начало самотестирование.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Device answer timeout</source>
        <translation>Таймаут ответа устройства</translation>
    </message>
    <message>
        <source>The device did not finish its self-test.</source>
        <translation>Устройство не завершило самотестирование.</translation>
    </message>
    <message>
        <source>OK: %1 %2</source>
        <translation>Норма: %1 %2</translation>
    </message>
    <message>
        <source>FAILED: %1 %2</source>
        <translation>ОШИБКА: %1 %2</translation>
    </message>
    <message>
        <source>Self-test interrupted: the device was disconnected.</source>
        <translation>Самотестирование прервано: устройство отключено.</translation>
    </message>
    <message>
        <source>No self-test on this connection yet.</source>
        <translation>На этом подключении самотестирование ещё не проводилось.</translation>
    </message>
    <message>
        <source>Self-test running...</source>
        <translation>Идёт самотестирование...</translation>
    </message>
    <message>
        <source>Self-test PASSED</source>
        <translation>Самотестирование ПРОЙДЕНО</translation>
    </message>
    <message>
        <source>Self-test FAILED: %1</source>
        <translation>Самотестирование НЕ ПРОЙДЕНО: %1</translation>
    </message>
    <message>
        <source>The device&apos;s state has not been read since it was connected. Wait for the state and print again.</source>
        <translation>Состояние устройства ещё не считано после подключения. Дождитесь его и повторите печать.</translation>
    </message>
    <message>
        <source>The device was disconnected while its settings were read.</source>
        <translation>Устройство отключилось во время считывания настроек.</translation>
    </message>
    <message>
        <source>The label was not printed: %1</source>
        <translation>Этикетка не напечатана: %1</translation>
    </message>
    <message>
        <source>Registry of produced devices: %1</source>
        <translation>Реестр выпущенных устройств: %1</translation>
    </message>
</context>
<context>
    <name>RT22BlocksSettings</name>
    <message>
        <source>Device polling settings</source>
        <translation>Настройки опроса устройств</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Too many bytes entered! Exceeded by %1</source>
        <translation>Введено слишком много байт! Превышение на %1</translation>
    </message>
    <message>
        <source>block %1 does not start with its marker 55 AA</source>
        <translation>блок %1 не начинается с метки 55 AA</translation>
    </message>
    <message>
        <source>the list ends inside the request of block %1</source>
        <translation>список обрывается внутри запроса блока %1</translation>
    </message>
    <message>
        <source>the list ends inside the mask of block %1</source>
        <translation>список обрывается внутри маски блока %1</translation>
    </message>
    <message>
        <source>the list ends inside the pattern of block %1</source>
        <translation>список обрывается внутри шаблона блока %1</translation>
    </message>
    <message>
        <source>the request of block %1 is %2 bytes long, at most %3 are possible</source>
        <translation>запрос блока %1 длиной %2 байт, допустимо не более %3</translation>
    </message>
    <message>
        <source>the mask of block %1 is %2 bytes long, at most %3 are possible</source>
        <translation>маска блока %1 длиной %2 байт, допустимо не более %3</translation>
    </message>
    <message>
        <source>the checksum of the list does not match</source>
        <translation>контрольная сумма списка не совпадает</translation>
    </message>
</context>
<context>
    <name>ScheduleEditor</name>
    <message>
        <source>mon.</source>
        <translation>пн.</translation>
    </message>
    <message>
        <source>tue.</source>
        <translation>вт.</translation>
    </message>
    <message>
        <source>wed.</source>
        <translation>ср.</translation>
    </message>
    <message>
        <source>thu.</source>
        <translation>чт.</translation>
    </message>
    <message>
        <source>fri.</source>
        <translation>пт.</translation>
    </message>
    <message>
        <source>sat.</source>
        <translation>сб.</translation>
    </message>
    <message>
        <source>sun.</source>
        <translation>вс.</translation>
    </message>
    <message>
        <source>hourly</source>
        <translation>ежечасно</translation>
    </message>
    <message>
        <source>daily</source>
        <translation>ежедневно</translation>
    </message>
    <message>
        <source>monthly</source>
        <translation>ежемесячно</translation>
    </message>
    <message>
        <source>weekly</source>
        <translation>еженедельно</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Отметить все</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Снять все</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>If attempt is unsuccessful, repeat:</source>
        <translation>При неудачной попытке повторить:</translation>
    </message>
    <message>
        <source>times with period of</source>
        <translation>раз с периодом</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>минут</translation>
    </message>
    <message>
        <source>Transmission hour:</source>
        <translation>Час передачи:</translation>
    </message>
    <message>
        <source>Collection hour:</source>
        <translation>Час сбора:</translation>
    </message>
    <message>
        <source>The communication session will be made within an hour (random time) from the moment of the transmission hour.
When checking the checkbox, the communication session will be made within a day from the moment of the hour of transmission</source>
        <translation>Сеанс связи будет выполнен в течение часа (в случайное время) с начала часа передачи.
Если отмечен флажок, сеанс связи будет выполнен в течение суток с начала часа передачи</translation>
    </message>
    <message>
        <source>Data collection will take place exactly at the specified hour GMT</source>
        <translation>Сбор данных будет выполнен точно в указанный час по GMT</translation>
    </message>
    <message>
        <source>Random communication time during the day</source>
        <translation>Случайное время связи в течение суток</translation>
    </message>
    <message>
        <source>last day of month</source>
        <translation>последний день месяца</translation>
    </message>
</context>
<context>
    <name>SerialNumberDialog</name>
    <message>
        <source>Change serial number</source>
        <translation>Изменить серийный номер</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
</context>
<context>
    <name>SettingsBlock</name>
    <message>
        <source>Do not send</source>
        <translation>Не отправлять</translation>
    </message>
    <message>
        <source>Send always</source>
        <translation>Отправлять всегда</translation>
    </message>
    <message>
        <source>Send if pattern matches</source>
        <translation>Отправлять при совпадении с шаблоном</translation>
    </message>
    <message>
        <source>Set interval [?], s:</source>
        <translation>Задать интервал [?], с:</translation>
    </message>
    <message>
        <source>If this option is selected, the polling interval specified here will be used, otherwise the collection period interval will be used.</source>
        <translation>Если этот параметр выбран, будет использоваться заданный здесь интервал опроса, иначе — интервал периода сбора.</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Метка времени</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Send CRC to server. If enabled, the response will be sent to the server with CRC bytes.</source>
        <translation>Отправлять CRC на сервер. Если включено, ответ будет отправлен на сервер вместе с байтами CRC.</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>Ответ:</translation>
    </message>
    <message>
        <source>Timeout, ms:</source>
        <translation>Таймаут, мс:</translation>
    </message>
    <message>
        <source>Modbus RTU</source>
        <translation>Modbus RTU</translation>
    </message>
    <message>
        <source>If Modbus RTU mode is enabled, the CRC is automatically calculated and added to the request, the CRC of the response to the request is checked</source>
        <translation>Если включён режим Modbus RTU, CRC автоматически вычисляется и добавляется к запросу, а CRC ответа на запрос проверяется</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Request:</source>
        <translation>Запрос:</translation>
    </message>
    <message>
        <source>Slave ID:</source>
        <translation>Адрес ведомого:</translation>
    </message>
    <message>
        <source>Device address on the bus in DEC</source>
        <translation>Адрес устройства на шине в DEC</translation>
    </message>
    <message>
        <source>Function:</source>
        <translation>Функция:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Данные:</translation>
    </message>
    <message>
        <source>Mask:</source>
        <translation>Маска:</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Шаблон:</translation>
    </message>
    <message>
        <source>Request %1</source>
        <translation>Запрос %1</translation>
    </message>
    <message>
        <source>Mask and pattern must be the same length!</source>
        <translation>Маска и шаблон должны быть одной длины!</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
</context>
<context>
    <name>SettingsFileFlow</name>
    <message>
        <source>Choose file to save</source>
        <translation>Выберите файл для сохранения</translation>
    </message>
    <message>
        <source>Settings file (*.olsf)</source>
        <translation>Файл настроек (*.olsf)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>File cannot open!</source>
        <translation>Невозможно открыть файл!</translation>
    </message>
    <message>
        <source>Choose file to load</source>
        <translation>Выберите файл для загрузки</translation>
    </message>
    <message>
        <source>The selected save file is not suitable for this version of the configurator.</source>
        <translation>Выбранный файл не подходит для этой версии конфигуратора.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The settings from the file belong to another device, are you sure you want to load them?</source>
        <translation>Настройки из файла принадлежат другому устройству. Вы уверены, что хотите их загрузить?</translation>
    </message>
    <message>
        <source>The settings file is damaged or holds no settings. Nothing was loaded.</source>
        <translation>Файл настроек повреждён или не содержит настроек. Ничего не загружено.</translation>
    </message>
    <message>
        <source>The snapshot&apos;s settings are in the form now; &quot;Apply settings&quot; writes them to the device.</source>
        <translation>Настройки из снимка загружены в форму; кнопка «Применить настройки» запишет их в устройство.</translation>
    </message>
</context>
<context>
    <name>SettingsSnapshots</name>
    <message>
        <source>Cannot create the snapshot folder %1.</source>
        <translation>Не удаётся создать папку снимков %1.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Production tests settings</source>
        <translation>Настройки производственных тестов</translation>
    </message>
    <message>
        <source>Label printer:</source>
        <translation>Принтер этикеток:</translation>
    </message>
    <message>
        <source>Device list folder:</source>
        <translation>Папка списка устройств:</translation>
    </message>
    <message>
        <source>not chosen</source>
        <translation>не выбран</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The test label could not be printed on &quot;%1&quot;.</source>
        <translation>Не удалось напечатать тестовую этикетку на принтере «%1».</translation>
    </message>
    <message>
        <source>File with registration KEYs</source>
        <translation>Файл с ключами регистрации</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Выбрать...</translation>
    </message>
    <message>
        <source>Choose the device list folder</source>
        <translation>Выбрать папку списка устройств</translation>
    </message>
    <message>
        <source>Device list folder</source>
        <translation>Папка списка устройств</translation>
    </message>
</context>
<context>
    <name>SftpDialog</name>
    <message>
        <source>Available files</source>
        <translation>Доступные файлы</translation>
    </message>
    <message>
        <source>Files on the server</source>
        <translation>Файлы на сервере</translation>
    </message>
    <message>
        <source>Download file</source>
        <translation>Скачать файл</translation>
    </message>
    <message>
        <source>Save the selected file on this computer</source>
        <translation>Сохранить выбранный файл на этом компьютере</translation>
    </message>
    <message>
        <source>Upload file to device</source>
        <translation>Загрузить файл в устройство</translation>
    </message>
    <message>
        <source>Fetch the selected firmware or settings file for the connected device</source>
        <translation>Получить выбранный файл прошивки или настроек для подключённого устройства</translation>
    </message>
    <message>
        <source>Log in again</source>
        <translation>Войти снова</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>(settings)</source>
        <translation>(настройки)</translation>
    </message>
    <message>
        <source>(firmware)</source>
        <translation>(прошивка)</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>No folder for temporary files: %1</source>
        <translation>Нет папки для временных файлов: %1</translation>
    </message>
    <message>
        <source>File saved: %1</source>
        <translation>Файл сохранён: %1</translation>
    </message>
    <message>
        <source>File server</source>
        <translation>Файловый сервер</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Ход скачивания</translation>
    </message>
</context>
<context>
    <name>SftpFilesModel</name>
    <message>
        <source>bytes</source>
        <translation>байт</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>ТБ</translation>
    </message>
    <message>
        <source>Parent folder</source>
        <translation>Родительская папка</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Файл настроек</translation>
    </message>
    <message>
        <source>Firmware file</source>
        <translation>Файл прошивки</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Изменён</translation>
    </message>
</context>
<context>
    <name>SftpWorker</name>
    <message>
        <source>Authorization...</source>
        <translation>Авторизация...</translation>
    </message>
    <message>
        <source>Wrong login or password, please try again</source>
        <translation>Неверный логин или пароль, попробуйте ещё раз</translation>
    </message>
    <message>
        <source>The server refused the login twice. Check the login and the password, then try again.</source>
        <translation>Сервер дважды отклонил вход. Проверьте логин и пароль и попробуйте снова.</translation>
    </message>
    <message>
        <source>No connection to the server</source>
        <translation>Нет связи с сервером</translation>
    </message>
    <message>
        <source>The server&apos;s key was not accepted</source>
        <translation>Ключ сервера не принят</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Вход не выполнен</translation>
    </message>
    <message>
        <source>Cannot connect to the server %1: %2</source>
        <translation>Не удаётся подключиться к серверу %1: %2</translation>
    </message>
    <message>
        <source>The server does not accept password logins.</source>
        <translation>Сервер не принимает вход по паролю.</translation>
    </message>
    <message>
        <source>The server is unknown. This new key will be written on disk for further usage.</source>
        <translation>Сервер неизвестен. Его новый ключ будет сохранён на диске для дальнейшего использования.</translation>
    </message>
    <message>
        <source>Host key for server changed. For security reason, connection will be stopped.</source>
        <translation>Ключ сервера изменился. В целях безопасности соединение будет прервано.</translation>
    </message>
    <message>
        <source>The host key for this server was not found but an other type of key exists.</source>
        <translation>Ключ этого сервера не найден, но существует ключ другого типа.</translation>
    </message>
    <message>
        <source>Could not find known host file. If you accept the host key here, the file will be automatically created.</source>
        <translation>Не найден файл известных узлов. Если принять здесь ключ сервера, файл будет создан автоматически.</translation>
    </message>
    <message>
        <source>Authentication failed:</source>
        <translation>Ошибка аутентификации:</translation>
    </message>
    <message>
        <source>Authorization with password...</source>
        <translation>Авторизация по паролю...</translation>
    </message>
    <message>
        <source>Authorization success</source>
        <translation>Авторизация выполнена</translation>
    </message>
    <message>
        <source>Opening directory..</source>
        <translation>Открытие папки..</translation>
    </message>
    <message>
        <source>Cannot open directory %1: %2</source>
        <translation>Не удаётся открыть папку %1: %2</translation>
    </message>
    <message>
        <source>Cannot list directory %1: %2</source>
        <translation>Не удаётся прочитать содержимое папки %1: %2</translation>
    </message>
    <message>
        <source>Downloading file...</source>
        <translation>Загрузка файла...</translation>
    </message>
    <message>
        <source>Cannot open file:</source>
        <translation>Не удаётся открыть файл:</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>Не удаётся записать файл %1: %2</translation>
    </message>
    <message>
        <source>Error while reading file: %1</source>
        <translation>Ошибка чтения файла: %1</translation>
    </message>
</context>
<context>
    <name>SnapshotsDialog</name>
    <message>
        <source>Settings snapshots</source>
        <translation>Снимки настроек</translation>
    </message>
    <message>
        <source>Settings kept before they were overwritten, per device:</source>
        <translation>Настройки, сохранённые перед их перезаписью, по устройствам:</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Load the chosen snapshot into the settings form</source>
        <translation>Загрузить выбранный снимок в форму настроек</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Device without a readable IMEI</source>
        <translation>Устройство без распознанного IMEI</translation>
    </message>
    <message>
        <source>IMEI %1</source>
        <translation>IMEI %1</translation>
    </message>
    <message>
        <source>No snapshots yet. They are kept in %1</source>
        <translation>Снимков пока нет. Они хранятся в %1</translation>
    </message>
    <message>
        <source>Kept in %1</source>
        <translation>Хранятся в %1</translation>
    </message>
</context>
<context>
    <name>StateDisplay</name>
    <message>
        <source>not measured</source>
        <translation>не измерено</translation>
    </message>
    <message>
        <source>norm %1</source>
        <translation>норма %1</translation>
    </message>
    <message>
        <source>soaking</source>
        <translation>намокание</translation>
    </message>
    <message>
        <source>fine</source>
        <translation>исправен</translation>
    </message>
    <message>
        <source>open circuit</source>
        <translation>обрыв</translation>
    </message>
    <message>
        <source>Unknown state</source>
        <translation>Неизвестное состояние</translation>
    </message>
    <message>
        <source>Sleep mode</source>
        <translation>Спящий режим</translation>
    </message>
    <message>
        <source>Registration denied</source>
        <translation>Регистрация отклонена</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>Зарегистрирован</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>выключен</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>включён</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>storage</source>
        <translation>хранение</translation>
    </message>
    <message>
        <source>active</source>
        <translation>активный</translation>
    </message>
    <message>
        <source>block</source>
        <translation>блокировка</translation>
    </message>
</context>
<context>
    <name>SupportBundleFlow</name>
    <message>
        <source>Save support bundle</source>
        <translation>Сохранение пакета для поддержки</translation>
    </message>
    <message>
        <source>Support bundle (*.zip)</source>
        <translation>Пакет для поддержки (*.zip)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The support bundle was not saved: %1</source>
        <translation>Пакет для поддержки не сохранён: %1</translation>
    </message>
    <message>
        <source>Support bundle saved to %1</source>
        <translation>Пакет для поддержки сохранён: %1</translation>
    </message>
</context>
<context>
    <name>ValueLists</name>
    <message>
        <source>5 minutes</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 минут</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 минут</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 час</translation>
    </message>
    <message>
        <source>2 hour</source>
        <translation>2 часа</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3 часа</translation>
    </message>
    <message>
        <source>4 hour</source>
        <translation>4 часа</translation>
    </message>
    <message>
        <source>6 hours</source>
        <translation>6 часов</translation>
    </message>
    <message>
        <source>12 hours</source>
        <translation>12 часов</translation>
    </message>
    <message>
        <source>24 hours</source>
        <translation>24 часа</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Generate record</source>
        <translation>Формировать запись</translation>
    </message>
    <message>
        <source>Generate and send</source>
        <translation>Формировать и отправлять</translation>
    </message>
    <message>
        <source>7 bit</source>
        <translation>7 бит</translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation>8 бит</translation>
    </message>
    <message>
        <source>1 stop bit</source>
        <translation>1 стоп-бит</translation>
    </message>
    <message>
        <source>2 stop bit</source>
        <translation>2 стоп-бита</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>even</source>
        <translation>чётн.</translation>
    </message>
    <message>
        <source>odd</source>
        <translation>нечётн.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Transparent channel</source>
        <translation>Прозрачный канал</translation>
    </message>
    <message>
        <source>Collect data</source>
        <translation>Сбор данных</translation>
    </message>
    <message>
        <source>Analogue</source>
        <translation>Аналоговый</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>days of the month</source>
        <translation>числа месяца</translation>
    </message>
    <message>
        <source>day of the month</source>
        <translation>число месяца</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
</context>
</TS>
