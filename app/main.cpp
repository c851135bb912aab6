// insa: the HR, attendance and payroll program.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("insa"));
    QCoreApplication::setApplicationVersion(QStringLiteral(INSA_VERSION));
    QTextStream(stdout) << "insa " << INSA_VERSION << Qt::endl;
    return 0;
}
