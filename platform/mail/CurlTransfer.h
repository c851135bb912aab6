#pragma once

#include "platform/mail/MailSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <curl/curl.h>

namespace insa::mail {

// One libcurl transfer that uploads a buffer: the settings common to SMTP and FTP (protocols
// allowed, connect time-out, TLS required by the mode, login only when given) and the error text
// of a failed transfer. Credentials go to curl as options, never into the URL, so that no address
// or error text carries them.
class CurlTransfer
{
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    CURL *handle() const { return m_curl; }

    void setEndpoint(const QByteArray &url, const char *protocols, TlsMode tls, int connectTimeoutMs);
    void setLogin(const QString &user, const QString &password);
    void setUpload(const QByteArray &data);
    // Collects what the server sends (a folder listing) into the transfer's buffer.
    void setDownload();
    const QByteArray &downloaded() const { return m_received; }
    // Commands sent after the transfer's folder is reached (FTP "DELE name"), without a transfer
    // of their own.
    void setCommandsOnly(const QList<QByteArray> &commands);
    CURLcode perform();
    // curl's message for the result, with its detail when curl gave one.
    QString errorText(CURLcode code) const;

    // "host:port" with an IPv6 address in brackets, as URLs and messages write it.
    static QByteArray authority(const QString &host, int port);

private:
    static size_t read(char *buffer, size_t size, size_t count, void *self);
    static size_t write(char *buffer, size_t size, size_t count, void *self);

    CURL *m_curl = nullptr;
    char m_error[CURL_ERROR_SIZE] = {};
    QByteArray m_data;
    qsizetype m_sent = 0;
    QByteArray m_received;
    curl_slist *m_commands = nullptr;
};

} // namespace insa::mail
