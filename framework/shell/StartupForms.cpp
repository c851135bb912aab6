#include "framework/shell/StartupForms.h"

#include "framework/shell/ProgramRegistry.h"

#include <QEvent>
#include <QWidget>

namespace {

// Keeps a hidden form from being polished by the request Qt posts for every new widget: a form
// runs its creation code (its queries, and the refusals of screens the user may not use) when it
// is polished, which for these forms is only when one is shown.
class PolishOnlyWhenShown : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::PolishRequest; }
};

const char16_t *const Classes[] = {
    u"TfrmZZI090",
    u"TfrmQGP125",
    u"TfrmQEP165",
    u"TfrmJGS020",
    u"TfrmQGP035",
    u"TfrmQBP040",
    u"TfrmQBP060",
    u"TfrmQGS295",
    u"TfrmQEP142",
    u"TfrmQDP360",
    u"TfrmQIH151",
    u"TfrmQBS160",
    u"TfrmQGI290",
    u"TfrmQGI271",
    u"TfrmQGS270",
    u"TfrmQJI060",
    u"TfrmQIS210",
    u"TfrmQGI128",
    u"TfrmQGI340",
    u"TfrmQGI271",
    u"TfrmQGI272",
    u"TfrmQBP095",
    u"TfrmQBS110",
    u"TfrmQJI060",
    u"TfrmQGI119",
    u"TfrmQII260",
    u"TfrmQAP120",
    u"TfrmQGP080",
    u"TfrmQAI180",
    u"TfrmQBI022",
    u"TfrmQBI026",
    u"TfrmQBI020",
    u"TfrmQGI270",
    u"TfrmQBI130",
    u"TfrmQBS090",
    u"TfrmQBP150",
    u"TfrmQGP107",
    u"TfrmQBP050",
    u"TfrmQII151",
    u"TfrmQEI160",
    u"TfrmQGP105",
    u"TfrmQGI301",
    u"TfrmQII230",
    u"TfrmQMS040",
    u"TfrmQII350",
    u"TfrmQII152",
    u"TfrmQIR152F",
    u"TfrmQII370",
    u"TfrmQII360",
    u"TfrmQGS160",
    u"TfrmQBS230",
    u"TfrmQGI210",
    u"TfrmQGS270",
    u"TfrmQGP108",
    u"TfrmQEI113",
    u"TfrmQGI230",
    u"TfrmQBP290",
    u"TfrmQES190",
    u"TfrmQDP360",
    u"TfrmQDI350",
    u"TfrmQEI117",
};

} // namespace

QStringList StartupFormClasses()
{
    QStringList out;
    for (const char16_t *c : Classes)
        out << QString::fromUtf16(c);
    return out;
}

StartupForms::~StartupForms()
{
    qDeleteAll(m_all);
}

QStringList StartupForms::create()
{
    auto *filter = new PolishOnlyWhenShown(this);
    QStringList created;
    for (const QString &cls : StartupFormClasses()) {
        const ProgramRegistry::Factory make = ProgramRegistry::factory(cls);
        if (!make)
            continue;
        QWidget *form = make(nullptr);
        if (!form)
            continue;
        form->installEventFilter(filter);
        form->hide();
        m_all << form;
        m_variables.insert(cls, form);
        created << cls;
    }
    return created;
}
