// Texts between core (bytes as the overlay holds them) and Qt.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace klr {

// UTF-8 when the bytes are valid UTF-8, else one character per byte, so no text is ever lost.
inline QString ToQString(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (s.contains(QChar::ReplacementCharacter))
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return s;
}

inline std::string FromQString(const QString& text) { return text.toStdString(); }

}  // namespace klr
