/*
 * Wraps one libcurl easy handle for sending a buffer, receiving into one, or only issuing
 * commands. The constructor sets the options common to all transfers, the setters add the rest,
 * and perform() then runs the transfer and blocks until it ends. During the run curl calls read()
 * and write() with the object's address, and puts error detail in m_error for errorText(). Because
 * curl holds pointers into the object, it must stay where it is.
 */
#include "platform/mail/CurlTransfer.h"

#include <cstring>
#include <mutex>
#include <stdexcept>

namespace insa::mail {

namespace {

// A server that accepts the connection and then stops answering does not hold the program
// forever: every server answer must come within this time.
constexpr long kServerResponseSeconds = 60;

void globalInit()
{
    // Global initialisation must happen once, before any handle exists, even when several threads
    // create transfers at the same time.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlTransfer::CurlTransfer()
{
    globalInit();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw std::runtime_error("libcurl could not start a transfer");
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    // Keeps curl from using signals for its time-outs, which would be unsuitable in a program with
    // several threads.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kServerResponseSeconds);
}

CurlTransfer::~CurlTransfer()
{
    // The handle goes first, since it still refers to the command list.
    curl_easy_cleanup(m_curl);
    curl_slist_free_all(m_commands);
}

void CurlTransfer::setEndpoint(const QByteArray &url, const char *protocols, TlsMode tls, int connectTimeoutMs)
{
    // curl copies string options, so the caller's buffer may go away after this call. Numeric
    // options must be passed as long, because the function is variadic.
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    // An explicit upgrade the server does not offer fails the transfer instead of going on in clear.
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(tls == TlsMode::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
}

void CurlTransfer::setLogin(const QString &user, const QString &password)
{
    // Without a user no login option is set, and a password alone is ignored.
    if (user.isEmpty())
        return;
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, user.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, password.toUtf8().constData());
}

void CurlTransfer::setUpload(const QByteArray &data)
{
    // The member keeps the bytes alive until the transfer has run; read() takes them from here.
    m_data = data;
    m_sent = 0;
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &CurlTransfer::read);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_data.size()));
}

void CurlTransfer::setDownload()
{
    m_received.clear();
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::write);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
}

void CurlTransfer::setCommandsOnly(const QList<QByteArray> &commands)
{
    for (const QByteArray &c : commands)
        m_commands = curl_slist_append(m_commands, c.constData());
    // curl does not copy the list itself, so m_commands is kept until the destructor.
    curl_easy_setopt(m_curl, CURLOPT_POSTQUOTE, m_commands);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
}

CURLcode CurlTransfer::perform()
{
    // Cleared so that a repeated run does not show the detail of an earlier failure.
    m_error[0] = '\0';
    return curl_easy_perform(m_curl);
}

QString CurlTransfer::errorText(CURLcode code) const
{
    if (code == CURLE_OK)
        return {};
    const QString detail = QString::fromUtf8(m_error).trimmed();
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

QByteArray CurlTransfer::authority(const QString &host, int port)
{
    const QByteArray h = host.toLatin1();
    // "::1" with port 21 gives "[::1]:21"; without brackets the port could not be told from the
    // address.
    return (host.contains(QLatin1Char(':')) ? '[' + h + ']' : h) + ':' + QByteArray::number(port);
}

size_t CurlTransfer::read(char *buffer, size_t size, size_t count, void *self)
{
    auto *t = static_cast<CurlTransfer *>(self);
    // Hands out the rest in pieces: 100 bytes with room for 64 give 64, then 36, then 0, which
    // tells curl the data has ended.
    const size_t n = std::min(size * count, size_t(t->m_data.size() - t->m_sent));
    memcpy(buffer, t->m_data.constData() + t->m_sent, n);
    t->m_sent += qsizetype(n);
    return n;
}

size_t CurlTransfer::write(char *buffer, size_t size, size_t count, void *self)
{
    auto *t = static_cast<CurlTransfer *>(self);
    t->m_received.append(buffer, qsizetype(size * count));
    // Any other count would make curl abort the transfer as a write error.
    return size * count;
}

} // namespace insa::mail
