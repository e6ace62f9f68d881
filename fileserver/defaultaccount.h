#pragma once

// The account the file-server window logs in with. Both values are fixed when
// the program is built; the configure options ORVO_SFTP_DEFAULT_LOGIN and
// ORVO_SFTP_DEFAULT_PASSWORD replace them.
#ifndef ORVO_SFTP_DEFAULT_LOGIN
#define ORVO_SFTP_DEFAULT_LOGIN "configurator@files.orvo-telemetry.example:22"
#endif
#ifndef ORVO_SFTP_DEFAULT_PASSWORD
#define ORVO_SFTP_DEFAULT_PASSWORD "Orvo-Files-2024"
#endif

namespace DefaultAccount {
inline constexpr char kLogin[] = ORVO_SFTP_DEFAULT_LOGIN;
inline constexpr char kPassword[] = ORVO_SFTP_DEFAULT_PASSWORD;
} // namespace DefaultAccount
