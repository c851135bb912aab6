#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace insa::widgets {

// The small window shown during long operations: caption "처리중...", the text in the panel
// "panWait" (blue, bold, 굴림체) and a moving bar "aniWait" below it, which shows progress once a
// count is known.
class WaitWindow : public QDialog
{
    Q_OBJECT
public:
    explicit WaitWindow(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setProgress(int done, int total);

private:
    QLabel *m_panel;
    QProgressBar *m_bar;
};

} // namespace insa::widgets
