/*
 * Finds someone to show an exception that escaped a handler. report() asks sinkFor() for a sink,
 * then tries the fallback, and logs a warning when neither exists. The registry shared by these
 * steps holds one sink and one fallback, each replaced by the next registration.
 */
#include "platform/widgets/Handlers.h"

#include <QtGlobal>

namespace insa::widgets {

namespace {

struct Registry
{
    // Becomes null when the sink's object is destroyed, so sinkFor() tests it before touching the
    // raw pointer in latest.
    QPointer<QObject> latestObject;
    ErrorSink *latest = nullptr;
    ErrorReporter::Presenter fallback;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

ErrorSink::~ErrorSink() = default;

void ErrorReporter::registerSink(QObject *sinkObject, ErrorSink *sink)
{
    registry().latestObject = sinkObject;
    registry().latest = sink;
}

void ErrorReporter::setFallback(Presenter presenter)
{
    registry().fallback = std::move(presenter);
}

ErrorSink *ErrorReporter::sinkFor(QObject *sender)
{
    for (QObject *o = sender; o; o = o->parent()) {
        if (auto *sink = dynamic_cast<ErrorSink *>(o))
            return sink->acceptsErrors() ? sink : nullptr;
    }
    Registry &r = registry();
    if (r.latestObject && r.latest && r.latest->acceptsErrors())
        return r.latest;
    return nullptr;
}

void ErrorReporter::report(QObject *sender, std::exception_ptr error)
{
    try {
        if (ErrorSink *sink = sinkFor(sender)) {
            sink->ShowErrorDialog(sender, error);
            return;
        }
        if (registry().fallback) {
            registry().fallback(sender, error);
            return;
        }
        // Rethrown to learn its type for the log; the catches below also stop whatever a sink or
        // the fallback throws.
        std::rethrow_exception(error);
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        qWarning("Unhandled error: %s", e.what());
    } catch (...) {
        qWarning("Unhandled error of an unknown kind");
    }
}

} // namespace insa::widgets
