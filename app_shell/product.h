#pragma once

#include <QString>

namespace app_shell {

// The product banner: the main window's caption, and the first words of the user guide's
// closing paragraph. Windows that name the open task in the caption add " <…>" to it.
inline const QString kProductBanner = QStringLiteral("VELKORA © Velkora Software");

// Where users send anomalies and suggestions, and where updates are published.
inline const QString kSupportEmail = QStringLiteral("assistenza@velkora.example");
inline const QString kUpdatesPage = QStringLiteral("https://www.velkora.example/aggiornamenti");

// The main window's caption while a task window is open: the banner, " <", what is open, ">".
inline QString captionWith(const QString &open)
{
    return kProductBanner + QStringLiteral(" <") + open + QLatin1Char('>');
}

} // namespace app_shell
