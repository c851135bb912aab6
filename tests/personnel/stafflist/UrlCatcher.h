#pragma once

#include <QObject>
#include <QUrl>

// Stands in for the desktop's browser: receives the report addresses the viewers open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};
