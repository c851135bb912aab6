#pragma once

#include "platform/serial/SerialDevice.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace insa::serial {

// A card reader on a serial port that sends the number of each presented card as text, ended by
// CR and/or LF or by a pause. Received characters are gathered; a line end completes a number,
// and so does a pause of quietInterval() without characters. When the pause has passed, the
// last complete number (at most maxLength() characters, 0 for any length) is handed over by
// cardRead(); empty lines give nothing. A number may stand between STX and ETX; any other byte
// outside printable ASCII drops the number whole. The reader never writes to the device.
class CardReader : public QObject
{
    Q_OBJECT
public:
    // Over the workstation's serial port.
    explicit CardReader(QObject *parent = nullptr);
    ~CardReader() override;

    // Replaces the device (a stand-in in tests); the old one is closed.
    void setDevice(std::unique_ptr<SerialDevice> device);
    SerialDevice *device() const { return m_device.get(); }

    const PortSettings &settings() const { return m_settings; }
    void setSettings(const PortSettings &settings) { m_settings = settings; }
    void setPortName(const QString &name) { m_settings.portName = name; }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }
    int quietInterval() const { return m_timer.interval(); }
    void setQuietInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    // The single-shot timer of the pause.
    QTimer *timer() { return &m_timer; }

    // Opens the port unless it is open. On failure returns false and statusMessage() says why,
    // in the words of openFailureText().
    bool open();
    void close();
    bool isOpen() const;
    // Empty while the port is open or was never tried.
    const QString &statusMessage() const { return m_status; }

    // "카드리더를 열 수 없습니다: <port> (<reason>)".
    static QString openFailureText(const QString &portName, const QString &reason);
    // The port name in key "Port" of `group` of an INI file; empty when the file or key is missing.
    static QString portFromIni(const QString &iniPath, const QString &group);

Q_SIGNALS:
    void cardRead(const QString &number);

private:
    void received();
    void quiet();

    std::unique_ptr<SerialDevice> m_device;
    PortSettings m_settings;
    int m_maxLength = 0;
    QTimer m_timer;
    QString m_partial; // characters since the last line end
    bool m_partialGarbled = false; // a byte that is no part of a number since the last line end
    // ETX came after the number.
    bool m_partialEnded = false;
    QString m_complete; // the last complete number not handed over yet
    QString m_status;
};

} // namespace insa::serial
