#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace insa::widgets {

// Ends the current handler without a message (after the handler has shown its own message, or
// when a shortcut fires for a button that cannot be used). Caught by the handler wrapper and
// never reported.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void silentAbort()
{
    throw SilentAbort();
}

// Something that shows unhandled errors of its handlers: the standard business form.
class ErrorSink
{
public:
    virtual ~ErrorSink();
    // Shows the error (the error dialog). `sender` is the object whose handler failed.
    virtual void ShowErrorDialog(QObject *sender, std::exception_ptr error) = 0;
    // False once the form is closing or closed: it must not be asked any more.
    virtual bool acceptsErrors() const = 0;
};

// The one process-wide reporter of unhandled errors of handlers. An error goes to the nearest
// ErrorSink among the failing object and its ancestors; failing that, to the latest ErrorSink
// that registered itself and still accepts errors; failing that, to the fallback presenter.
class ErrorReporter
{
public:
    using Presenter = std::function<void(QObject *sender, std::exception_ptr error)>;

    static void report(QObject *sender, std::exception_ptr error);

    // The latest standard form created (it must be a QObject as well).
    static void registerSink(QObject *sinkObject, ErrorSink *sink);
    // Shows errors that no form can take (the error dialog without an owner form).
    static void setFallback(Presenter presenter);
    // Where an error of `sender` would go (nullptr: the fallback).
    static ErrorSink *sinkFor(QObject *sender);
};

// Runs a handler: a silent abort ends it quietly, any other error goes to the reporter with
// `context` as the failing object.
template <class F> void guard(QObject *context, F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const SilentAbort &) {
    } catch (...) {
        ErrorReporter::report(context, std::current_exception());
    }
}

// A slot for connect() that runs a member function of `obj` under guard():
//   connect(bbtSave, &QPushButton::clicked, this, handler(this, &TfrmQXI010::bbtSaveClick));
template <class Obj, class Ret, class... Args> auto handler(Obj *obj, Ret (Obj::*method)(Args...))
{
    QPointer<QObject> ptr(obj);
    return [ptr, obj, method](Args... args) {
        if (!ptr)
            return;
        guard(obj, [&] { (obj->*method)(args...); });
    };
}

// Calls f with the arguments when it takes them, else without any. A template of its own, so that
// the branch not taken is never compiled (clang checks it inside handler's nested lambdas).
template <class F, class... Args> void callWithOrWithout(const F &f, Args &&...args)
{
    if constexpr (std::is_invocable_v<const F &, Args...>)
        f(std::forward<Args>(args)...);
    else
        f();
}

// The same for a lambda: handler(this, [this] { ... }). The lambda takes all of the signal's
// arguments or none.
template <class F> auto handler(QObject *context, F f)
{
    QPointer<QObject> ptr(context);
    return [ptr, context, f](auto &&...args) {
        if (!ptr)
            return;
        guard(context, [&] { callWithOrWithout(f, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace insa::widgets
