#include "line_input/clipboard_text.h"

#include "line_input/mime_text.h"

#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace quorrel {
namespace {

using namespace std::chrono_literals;

// How long each step of a transfer waits for the owner: as long as Qt
// waits.
constexpr auto stepTimeout = 5s;

// What libxcb hands out (replies, events) is freed with free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Closing the connection also makes the server destroy the window and the
// property made on it.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    return reply->atom;
}

xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection)
{
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!reply) {
        return XCB_WINDOW_NONE;
    }
    return reply->owner;
}

// The next event of type `Event` (response type `type`) that `accept`s,
// the events before it dropped; null when none comes within stepTimeout or
// the connection fails.
template <typename Event, typename Accept>
Reply<Event> waitForEvent(xcb_connection_t* connection, std::uint8_t type, Accept accept)
{
    const auto deadline = std::chrono::steady_clock::now() + stepTimeout;
    while (true) {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            // The top bit marks an event sent by another client.
            if ((event->response_type & 0x7f) == type && accept(*reinterpret_cast<const Event*>(event.get()))) {
                return Reply<Event>(reinterpret_cast<Event*>(event.release()));
            }
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (xcb_connection_has_error(connection) != 0 || left <= 0ms) {
            return nullptr;
        }
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return nullptr;
        }
    }
}

// The whole value of `property` on `window`, deleted as it is read (which
// tells an owner that sends in pieces to send the next one).
Reply<xcb_get_property_reply_t> takeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4);
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

QByteArray propertyBytes(const xcb_get_property_reply_t& value)
{
    return {static_cast<const char*>(xcb_get_property_value(&value)), xcb_get_property_value_length(&value)};
}

// The selection of `mode` converted to UTF8_STRING by its owner, read on a
// connection of our own to $DISPLAY; large texts come in pieces (INCR).
// Nothing when there is no owner, it refuses, a step times out, or Qt's
// connection `qtConnection` sees another owner (so another X server, as
// when Qt was given -display).
std::optional<QByteArray> readUtf8String(xcb_connection_t* qtConnection, QClipboard::Mode mode)
{
    const Connection owned(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection) != 0) {
        return {};
    }
    const xcb_atom_t selection = internAtom(connection, mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD");
    const xcb_atom_t utf8String = internAtom(connection, "UTF8_STRING");
    const xcb_atom_t incr = internAtom(connection, "INCR");
    const xcb_atom_t property = internAtom(connection, "QUORREL_SELECTION");
    const xcb_window_t owner = selectionOwner(connection, selection);
    if (selection == XCB_ATOM_NONE || utf8String == XCB_ATOM_NONE || incr == XCB_ATOM_NONE ||
        property == XCB_ATOM_NONE || owner == XCB_WINDOW_NONE || owner != selectionOwner(qtConnection, selection)) {
        return {};
    }

    // The owner puts the text in a property of this window, and tells of its
    // pieces through property changes.
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_convert_selection(connection, window, selection, utf8String, property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const auto notified = waitForEvent<xcb_selection_notify_event_t>(
        connection, XCB_SELECTION_NOTIFY,
        [window](const xcb_selection_notify_event_t& event) { return event.requestor == window; });
    if (!notified || notified->property != property) {
        return {};
    }
    const auto value = takeProperty(connection, window, property);
    if (!value) {
        return {};
    }
    if (value->type != incr) {
        return value->type == utf8String && value->format == 8 ? std::optional(propertyBytes(*value)) : std::nullopt;
    }

    // In pieces: deleting the property asks for the next one; an empty piece
    // ends the text.
    QByteArray bytes;
    while (true) {
        const auto changed = waitForEvent<xcb_property_notify_event_t>(
            connection, XCB_PROPERTY_NOTIFY, [window, property](const xcb_property_notify_event_t& event) {
                return event.window == window && event.atom == property && event.state == XCB_PROPERTY_NEW_VALUE;
            });
        const auto piece = changed ? takeProperty(connection, window, property) : nullptr;
        if (!piece) {
            return {};
        }
        if (xcb_get_property_value_length(piece.get()) == 0) {
            return bytes;
        }
        if (piece->type != utf8String || piece->format != 8) {
            return {};
        }
        bytes += propertyBytes(*piece);
    }
}

}  // namespace

QString clipboardText(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData(mode);
    const bool ours = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    // Only on X11, for a text of another program that Qt reads through
    // QString::fromUtf8, which drops a leading U+FEFF. (A text of our own
    // reaches Qt as it was set, and reading it from the server would wait for
    // this very thread to answer.)
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && !ours && data != nullptr && data->hasText() && !hasUtf8Text(data)) {
        if (std::optional<QByteArray> bytes = readUtf8String(x11->connection(), mode)) {
            // Some owners end the text with a NUL, which Qt drops too.
            if (bytes->endsWith('\0')) {
                bytes->chop(1);
            }
            return textFromUtf8(*bytes);
        }
    }
    return textFromMimeData(data);
}

}  // namespace quorrel
