/*
 * Checks how SmtpSettings::load and FtpSettings::load turn the text and permissions of an ini file
 * into either usable settings or an error text. Each test has writeIni put a file into its own
 * temporary folder, loads it and then looks at the error string first, since an empty one means
 * the settings can be used. The SMTP refusals are rows of a table run through one parameterized
 * test, while the FTP test loads several files in turn.
 */
#include "platform/mail/MailSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::mail;

namespace {

// Writes insa.ini with the given text and mode into a fresh folder.
QString writeIni(const QTemporaryDir &dir, const char *text, QFile::Permissions mode)
{
    // The name is fixed, so a second call with the same folder replaces the first file. The FTP
    // test relies on this.
    const QString path = dir.filePath(QStringLiteral("insa.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    // The mode is set explicitly after writing, so the result does not depend on the umask of the
    // account that runs the tests.
    QFile::setPermissions(path, mode);
    return path;
}

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kWorldReadable = kOwnerOnly | QFile::ReadGroup | QFile::ReadOther;

// Security, Port and TimeoutMs are absent from the text, so Explicit, 587 and 10000 are the
// defaults. The relative BodyFolder comes back joined to the folder that holds the ini file.
TEST(SmtpSettings, MailSectionIsReadWithDefaultsByMode)
{
    QTemporaryDir dir;
    const QString ini = writeIni(dir,
        "[Mail]\nHost=mail.harin.example\nUser=insa\nPassword=\"p@ss;wo,rd\"\n"
        "From=insa@harin.example\nBodyFolder=mail\n",
        kOwnerOnly);
    QString error;
    const SmtpSettings s = SmtpSettings::load(ini, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(s.security, TlsMode::Explicit);
    EXPECT_EQ(s.effectivePort(), 587);
    EXPECT_EQ(s.password, QStringLiteral("p@ss;wo,rd")); // quoted, as ';' starts a comment
    EXPECT_EQ(s.timeoutMs, 10000);
    EXPECT_EQ(s.bodyFolder, QDir(dir.path()).filePath(QStringLiteral("mail")));
}

struct SettingsCase
{
    // Becomes the last part of the test's name, so it must be unique and may hold just letters and
    // digits.
    const char *name;
    const char *ini;
    bool ownerOnly;
    const char *errorPart; // empty: usable
    // Compared only for usable rows; refused rows carry 0 as a filler.
    int port;
};

class SmtpSettingsCases : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(SmtpSettingsCases, UsableOrRefusedWithTheReason)
{
    const SettingsCase &c = GetParam();
    QTemporaryDir dir;
    QString error;
    const SmtpSettings s = SmtpSettings::load(writeIni(dir, c.ini, c.ownerOnly ? kOwnerOnly : kWorldReadable), &error);
    if (*c.errorPart == '\0') {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(s.effectivePort(), c.port);
    } else {
        // Only a fragment is compared, so the rest of the message may be reworded without touching
        // the table.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("[Mail]"))) << "a clerk reads it: no section names";
    }
    EXPECT_FALSE(error.contains(QLatin1String("Secret1"))) << "the password never appears in a message";
}

// Each refused row should have a single reason to fail. LoginWithoutTls, for example, is written
// owner-only, so that the file mode cannot be what is refused. The rows without a password are
// world-readable and show that the mode matters only once a password is present.
INSTANTIATE_TEST_SUITE_P(Cases, SmtpSettingsCases,
    ::testing::Values(SettingsCase { "PlainPort25WithoutLogin",
                          "[Mail]\nHost=10.0.0.5\nSecurity=none\nFrom=a@b.example\n", false, "", 25 },
        SettingsCase {
            "SmtpsDefaultPort", "[Mail]\nHost=10.0.0.5\nSecurity=SMTPS\nFrom=a@b.example\n", false, "", 465 },
        SettingsCase { "ExplicitPort", "[Mail]\nHost=10.0.0.5\nPort=2525\nFrom=a@b.example\n", false, "", 2525 },
        SettingsCase { "PasswordInAFileOthersCanRead",
            "[Mail]\nHost=h.example\nUser=u\nPassword=Secret1\nFrom=a@b.example\n", false, "chmod 600", 0 },
        SettingsCase { "LoginWithoutTls",
            "[Mail]\nHost=h.example\nSecurity=none\nUser=u\nPassword=Secret1\nFrom=a@b.example\n", true, "암호화 연결",
            0 },
        SettingsCase {
            "UnknownSecurity", "[Mail]\nHost=h.example\nSecurity=ssl\nFrom=a@b.example\n", false, "보안 연결", 0 },
        SettingsCase { "NoHost", "[Mail]\nFrom=a@b.example\n", false, "메일 서버 주소가 설정되지 않았습니다.", 0 },
        SettingsCase { "HostWithPath", "[Mail]\nHost=h.example/x@y\nFrom=a@b.example\n", false, "메일 서버 주소(", 0 },
        SettingsCase { "PortNotANumber", "[Mail]\nHost=h.example\nPort=25a\nFrom=a@b.example\n", false, "포트", 0 },
        SettingsCase { "TimeoutNotPositive", "[Mail]\nHost=h.example\nTimeoutMs=0\nFrom=a@b.example\n", false,
            "응답 대기시간", 0 },
        SettingsCase { "BadSender", "[Mail]\nHost=h.example\nFrom=insa\n", false, "보내는 사람", 0 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FtpSettings, FtpSectionIsReadAndItsPasswordFileMustBeOwnerOnly)
{
    QTemporaryDir dir;
    const char *text = "[Ftp]\nHost=10.0.0.5\nSecurity=implicit\nUser=web\nPassword=Se,cret1\nFolder=event\n";
    QString error;
    // No Port is given, so 990 follows from Security=implicit.
    const FtpSettings s = FtpSettings::load(writeIni(dir, text, kOwnerOnly), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(s.effectivePort(), 990);
    // Unlike BodyFolder, this folder stays as written and is not joined to the ini file's folder.
    EXPECT_EQ(s.folder, QStringLiteral("event"));
    EXPECT_EQ(s.password, QStringLiteral("Se,cret1")); // an unquoted comma does not cut the value

    // Same text as before with a wider mode, so the mode alone causes the refusal.
    FtpSettings::load(writeIni(dir, text, kWorldReadable), &error);
    EXPECT_TRUE(error.contains(QStringLiteral("FTP 서버 비밀번호"))) << error.toStdString();
    FtpSettings::load(writeIni(dir, "[Ftp]\nHost=h\nFolder=../etc\n", kOwnerOnly), &error);
    EXPECT_TRUE(error.contains(QStringLiteral("FTP 서버 폴더"))) << error.toStdString();
    // Owner-only again, which leaves the login over an unencrypted connection as the reason.
    FtpSettings::load(writeIni(dir, "[Ftp]\nHost=h\nSecurity=none\nUser=web\nPassword=Secret1\n", kOwnerOnly), &error);
    EXPECT_TRUE(error.contains(QStringLiteral("암호화 연결"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("Secret1")));
    FtpSettings::load(writeIni(dir, "[Ftp]\nHost=h\nSecurity=tls\n", kOwnerOnly), &error);
    EXPECT_TRUE(error.contains(QStringLiteral("FTP 서버 보안 연결"))) << error.toStdString();
}

} // namespace
