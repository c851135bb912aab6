/*
 * Checks how the FTP uploader builds its address and what it really sends to a server. The address
 * cases need no network: settings and a file name go in, and a URL comes out, or nothing when the
 * name is refused. The other tests talk to a Python FTP server on the local machine and look at
 * two things afterwards: the files under its root folder and the log of commands it received. The
 * log proves what was not sent, such as a password or a second command hidden in a file name.
 */
#include "MailTestSupport.h"
#include "platform/mail/FtpUploader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::mail;
using insa::test::PythonServer;
using insa::test::readAll;

namespace {

struct UrlCase
{
    const char *name;
    TlsMode security;
    int port;
    const char *host;
    const char *folder;
    const char *file;
    // Expected address, percent-encoded.
    const char *url; // empty: refused
};

class FtpUrl : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(FtpUrl, AddressHoldsHostPortFolderAndNameButNoLogin)
{
    const UrlCase &c = GetParam();
    FtpSettings s;
    s.host = QString::fromUtf8(c.host);
    s.port = c.port;
    s.security = c.security;
    s.folder = QString::fromUtf8(c.folder);
    // A login is set in every case, so an address that carried it would fail the comparison.
    s.user = QStringLiteral("ftpuser");
    s.password = QStringLiteral("s3cret");
    EXPECT_EQ(FtpUploader(s).url(QString::fromUtf8(c.file)), QByteArray(c.url));
}

// Port 0 takes the default of the mode: 21 for explicit TLS, 990 with ftps for implicit. Slashes
// around the folder are dropped, an IPv6 host gets brackets, and "#" and "?" are encoded because
// they would otherwise end the path. A name with a slash, "..", or a line break, which would end
// the FTP command and begin another, gives an empty address. The case names become test names, so
// they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FtpUrl,
    ::testing::Values(UrlCase { "EventPicture", TlsMode::Explicit, 0, "mail.harin.example", "event",
                          "0912241530_Top.jpg", "ftp://mail.harin.example:21/event/0912241530_Top.jpg" },
        UrlCase { "ImplicitTlsDefaultPort", TlsMode::Implicit, 0, "10.1.2.3", "event", "a.jpg",
            "ftps://10.1.2.3:990/event/a.jpg" },
        UrlCase { "NestedFolderAndKoreanName", TlsMode::None, 2121, "10.1.2.3", "/img/event/", "상단 이미지.jpg",
            "ftp://10.1.2.3:2121/img/event/%EC%83%81%EB%8B%A8%20%EC%9D%B4%EB%AF%B8%EC%A7%80.jpg" },
        UrlCase { "NoFolder", TlsMode::None, 21, "::1", "", "a#b?.jpg", "ftp://[::1]:21/a%23b%3F.jpg" },
        UrlCase { "NameWithSlash", TlsMode::None, 21, "h", "event", "../a.jpg", "" },
        UrlCase { "NameWithLineBreak", TlsMode::None, 21, "h", "event", "a.jpg\r\nDELE x", "" },
        UrlCase { "DotDot", TlsMode::None, 21, "h", "event", "..", "" }),
    [](const auto &info) { return std::string(info.param.name); });

class FtpUpload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString root = m_dir.filePath(QStringLiteral("root"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/event")));
        // start() returns the port the server listens on; zero or less means it did not start, and
        // the assertion then ends the test before any upload.
        const int port = m_server.start({ QStringLiteral("ftp"), root });
        ASSERT_GT(port, 0) << "the Python FTP server did not start";
        m_settings.host = QStringLiteral("127.0.0.1");
        m_settings.port = port;
        // Without TLS only an anonymous login is made (the test server offers no TLS).
        m_settings.security = TlsMode::None;
        m_settings.folder = QStringLiteral("event");
        // Bounds each transfer, so a server that stops answering fails the test instead of hanging
        // it.
        m_settings.timeoutMs = 5000;
    }

    // The log lies beside the root folder, not in it, so it does not turn up in a listing.
    QByteArray commands() const { return readAll(m_dir.filePath(QStringLiteral("ftp-commands.log"))); }

    // Declared before the server, so it is destroyed after it: the folder outlives the server
    // object that uses it.
    QTemporaryDir m_dir;
    PythonServer m_server;
    FtpSettings m_settings;
};

TEST_F(FtpUpload, FileArrivesInTheFolderAndReplacesAnEarlierOne)
{
    const QString stored = m_dir.filePath(QStringLiteral("root/event/0912241530_Top.jpg"));
    // i * 7 runs through all 256 byte values, line breaks and zero included, so a transfer in text
    // mode could change the content. TYPE I, looked for in the log, asks for binary.
    QByteArray picture(100000, '\0');
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    // A short file goes first under the same name; the comparison below then shows that the second
    // upload replaced it and did not append.
    ASSERT_TRUE(FtpUploader(m_settings).upload("old", QStringLiteral("0912241530_Top.jpg")).ok());
    const UploadResult result = FtpUploader(m_settings).upload(picture, QStringLiteral("0912241530_Top.jpg"));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(readAll(stored), picture);
    EXPECT_TRUE(commands().contains("USER anonymous"));
    EXPECT_TRUE(commands().contains("TYPE I"));
}

TEST_F(FtpUpload, MissingFolderReportsCurlsMessage)
{
    m_settings.folder = QStringLiteral("missing");
    const UploadResult result = FtpUploader(m_settings).upload("x", QStringLiteral("a.jpg"));
    EXPECT_FALSE(result.ok());
    // The message names the full address, which is possible because the address holds no login.
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("FTP ftp://127.0.0.1:%1/missing/a.jpg: ").arg(m_settings.port)))
        << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QLatin1String("s3cret")));
}

TEST_F(FtpUpload, ALoginWithoutTlsIsRefusedBeforeAnyConnection)
{
    m_settings.user = QStringLiteral("ftpuser");
    m_settings.password = QStringLiteral("s3cret");
    const UploadResult result = FtpUploader(m_settings).upload("x", QStringLiteral("a.jpg"));
    EXPECT_TRUE(result.error.contains(QStringLiteral("암호화 연결"))) << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QLatin1String("s3cret")));
    // An empty log shows that the refusal came before the first command, not just before the
    // password.
    EXPECT_EQ(commands(), QByteArray());
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("root/event/a.jpg"))));
}

// The test server offers no TLS, so AUTH is sent and turned down. The upload must stop there and
// not fall back to a plain login, which would put PASS in the log.
TEST_F(FtpUpload, ExplicitTlsThatTheServerRefusesSendsNoPassword)
{
    m_settings.security = TlsMode::Explicit;
    m_settings.user = QStringLiteral("ftpuser");
    m_settings.password = QStringLiteral("s3cret");
    const UploadResult result = FtpUploader(m_settings).upload("x", QStringLiteral("a.jpg"));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(commands().contains("AUTH"));
    EXPECT_FALSE(commands().contains("PASS"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("root/event/a.jpg"))));
}

} // namespace

namespace {

// The folder listed by name; a deleted file is gone and the others stay; a name that would leave
// the folder or carry a second command is refused before any connection.
TEST_F(FtpUpload, ListsAndDeletesInTheFolder)
{
    const QString event = m_dir.filePath(QStringLiteral("root/event"));
    // Created directly on disk, so the listing does not depend on upload() working.
    for (const char *name : { "0912241530_Top.jpg", "2601011200_Body.png", "readme.txt" }) {
        QFile f(event + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QDir().mkpath(event + QStringLiteral("/old"))); // a folder is no file
    FtpUploader ftp(m_settings);
    const ListResult listed = ftp.list();
    ASSERT_TRUE(listed.ok()) << listed.error.toStdString();
    // The order counts in this comparison: names come sorted, and the subfolder "old" is left out.
    EXPECT_EQ(listed.names, (QStringList { "0912241530_Top.jpg", "2601011200_Body.png", "readme.txt" }));

    const struct
    {
        const char *name;
        // A missing file is an error from the server, while the last two names are refused by the
        // uploader itself.
        bool ok;
    } deletes[] = { { "0912241530_Top.jpg", true }, { "missing.jpg", false }, { "../readme.txt", false },
        { "a.jpg\r\nDELE readme.txt", false } };
    for (const auto &d : deletes) {
        const UploadResult r = ftp.remove(QString::fromUtf8(d.name));
        EXPECT_EQ(r.ok(), d.ok) << d.name << " " << r.error.toStdString();
    }
    // readme.txt is still there, although two of the names tried to reach a file called that.
    EXPECT_EQ(ftp.list().names, (QStringList { "2601011200_Body.png", "readme.txt" }));
    EXPECT_FALSE(commands().contains("DELE ../"));
    EXPECT_FALSE(commands().contains("DELE a.jpg"));
    EXPECT_TRUE(commands().contains("USER anonymous")); // the login went as commands, not in an address

    // A server that cannot be reached: the error, no names.
    FtpSettings closed = m_settings;
    // Port 1 is one where no server is expected to listen; the short timeout keeps the wait to
    // about two seconds if the connection is not refused at once.
    closed.port = 1;
    closed.timeoutMs = 2000;
    const ListResult unreachable = FtpUploader(closed).list();
    EXPECT_FALSE(unreachable.ok());
    EXPECT_TRUE(unreachable.names.isEmpty());
}

} // namespace
