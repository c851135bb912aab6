#include "platform/serial/CardReader.h"

#include "platform/serial/QtSerialDevice.h"

#include <QFileInfo>
#include <QSettings>

namespace insa::serial {

CardReader::CardReader(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &CardReader::quiet);
    setDevice(std::make_unique<QtSerialDevice>());
}

CardReader::~CardReader()
{
    close();
}

void CardReader::setDevice(std::unique_ptr<SerialDevice> device)
{
    if (m_device)
        m_device->close();
    m_device = std::move(device);
    connect(m_device.get(), &SerialDevice::readyRead, this, &CardReader::received);
}

bool CardReader::open()
{
    if (m_device->isOpen())
        return true;
    m_partial.clear();
    m_complete.clear();
    m_partialGarbled = false;
    m_partialEnded = false;
    QString reason;
    if (m_settings.portName.trimmed().isEmpty())
        reason = QStringLiteral("포트가 설정되지 않았습니다");
    else if (m_device->open(m_settings, reason)) {
        m_status.clear();
        return true;
    }
    m_status = openFailureText(m_settings.portName, reason);
    return false;
}

void CardReader::close()
{
    m_timer.stop();
    if (m_device)
        m_device->close();
}

bool CardReader::isOpen() const
{
    return m_device->isOpen();
}

QString CardReader::openFailureText(const QString &portName, const QString &reason)
{
    return QStringLiteral("카드리더를 열 수 없습니다: ") + portName + QStringLiteral(" (") + reason + u')';
}

QString CardReader::portFromIni(const QString &iniPath, const QString &group)
{
    if (!QFileInfo::exists(iniPath))
        return {};
    const QSettings ini(iniPath, QSettings::IniFormat);
    return ini.value(group + QStringLiteral("/Port")).toString().trimmed();
}

void CardReader::received()
{
    // Readers send plain ASCII.
    const QString text = QString::fromLatin1(m_device->readAll());
    if (text.isEmpty())
        return;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            if (m_partialGarbled)
                m_complete.clear(); // the later card was misread: hand over neither
            else if (!m_partial.isEmpty())
                m_complete = m_partial;
            m_partial.clear();
            m_partialGarbled = false;
            m_partialEnded = false;
        } else if (c == QChar(0x02) && m_partial.isEmpty() && !m_partialEnded) {
            // STX before the number: the frame's start.
        } else if (c == QChar(0x03) && !m_partial.isEmpty() && !m_partialEnded) {
            m_partialEnded = true; // ETX after the number: nothing more belongs to it
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7F && !m_partialEnded) {
            m_partial += c;
        } else {
            // Any other byte (a control character inside the number, DEL, a byte outside ASCII,
            // characters after ETX) is line noise or a misread: the whole number is dropped rather
            // than handed over with characters missing.
            m_partialGarbled = true;
        }
    }
    // A pause counts from the last characters received.
    if (!m_partial.isEmpty() || m_partialGarbled || !m_complete.isEmpty())
        m_timer.start();
}

void CardReader::quiet()
{
    if (m_partialGarbled)
        m_complete.clear();
    else if (!m_partial.isEmpty())
        m_complete = m_partial;
    m_partial.clear();
    m_partialGarbled = false;
    m_partialEnded = false;
    if (m_complete.isEmpty())
        return;
    const QString number = m_maxLength > 0 ? m_complete.left(m_maxLength) : m_complete;
    m_complete.clear();
    Q_EMIT cardRead(number);
}

} // namespace insa::serial
