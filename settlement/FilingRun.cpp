/*
 * Leads the user from the first question to the finished file, a No, an empty path or a refusal
 * ending the run with false. The path stays in LastFileName after the run, and printSample loads
 * the file by that name. FileCreated turns true only after `write` has returned, so an exception
 * leaves it as it was.
 */
#include "settlement/FilingRun.h"

#include "framework/lib/MsgBox.h"
#include "framework/print/CompanyIdentity.h"
#include "platform/widgets/Dialogs.h"
#include "settlement/QEP080.h"

#include <QFileInfo>

using namespace insa;

bool FilingRun::run(QWidget *owner, const Spec &spec, const std::function<void(const QString &path)> &write,
    const std::function<void()> &closing)
{
    if (MsgBox(spec.yearCaption + spec.year + QStringLiteral("\r\r파일생성 하시겠습니까?"), QStringLiteral("파일생성"),
            MsgQuestion)
        != MsgYes)
        return false;
    // Cleared only after the first question: a No there keeps the earlier name, a cancelled dialog
    // leaves it empty.
    LastFileName.clear();
    const QString path = widgets::Dialogs::instance().saveFileName(owner, QStringLiteral("파일생성"),
        procs::settlement::filingFileName(spec.prefix, spec.bizNo), QStringLiteral("모든파일(*.*)"));
    if (path.isEmpty())
        return false;
    LastFileName = path;
    if (QFileInfo::exists(path)
        && MsgBox(QStringLiteral("파일 : ") + QFileInfo(path).fileName() + QStringLiteral("\r\r덮어쓰기 하시겠습니까?"),
               QStringLiteral("덮어쓰기"), MsgQuestion)
            != MsgYes)
        return false;
    try {
        // The guard lives inside the try block, so it is destroyed before either of the message
        // boxes below opens.
        widgets::WaitWindowGuard wait(spec.waitText);
        write(path);
    } catch (const procs::settlement::FilingRefused &refused) {
        MsgBox(refused.message(), QStringLiteral("생성불가"), MsgError);
        return false;
    }
    FileCreated = true;
    if (closing)
        closing();
    MsgBox(QStringLiteral("파일생성이 완료 되었습니다."), QStringLiteral("생성완료"), MsgInformation);
    return true;
}

void FilingRun::printSample(
    QWidget *owner, bool preview, const std::function<std::unique_ptr<TfrmQEP080>(QWidget *owner)> &sampleForm) const
{
    if (!preview
        && MsgBox(QStringLiteral("파일 샘플을 출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    // The unique_ptr deletes the form when the method ends, so RunReport has to be finished with
    // it on return.
    const std::unique_ptr<TfrmQEP080> form = sampleForm ? sampleForm(owner) : std::make_unique<TfrmQEP080>(owner);
    form->loadFile(LastFileName);
    form->RunReport(preview);
}

procs::settlement::FilingCompany installedFilingCompany()
{
    const CompanyIdentity company = CompanyIdentity::installed();
    return { company.name, company.repName, company.bizNo, company.corpNo, company.taxOfficeCode };
}
