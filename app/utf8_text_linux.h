#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// A QString as the program's UTF-8 text. Not QString::toStdString: it calls
// QByteArray::toStdString, which Qt exports only since 6.4, and the program
// runs on Qt 6.2 (scripts/check-qt-symbols.sh).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

inline std::string ToUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
#endif  // defined(__linux__)
