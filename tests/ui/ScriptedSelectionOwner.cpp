/*
 * Takes an X selection over its own xcb connection and answers requests for it as a script says:
 * whole, in chunks, not at all, or by going away in the middle. The constructor claims the
 * selection and then starts a thread that reads events until it is asked to stop. A request in one
 * of the scripted forms either gets all the bytes at once or opens an incremental transfer, which
 * the reader then drives by deleting the property after each chunk. The progress of that one
 * transfer is kept between events.
 */
#include "ScriptedSelectionOwner.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace lamha::testing {

namespace {

// How long the answering thread sleeps in poll() before it looks whether it is asked to stop.
constexpr int kStopCheckMilliseconds = 20;
// Set in the type of an event that a client sent with SendEvent; it is masked off before types are
// compared.
constexpr std::uint8_t kSentEventBit = 0x80;

struct FreeWithC {
    void operator()(void* memory) const
    {
        std::free(memory); // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
    }
};
template <typename Reply> using Owned = std::unique_ptr<Reply, FreeWithC>;

// Waits for the server's reply. An atom that does not exist yet is created, so XCB_NONE means that
// the request failed.
auto internAtom(xcb_connection_t* connection, const std::string& name) -> xcb_atom_t
{
    const Owned<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr)};
    return reply != nullptr ? reply->atom : XCB_NONE;
}

auto rootOf(xcb_connection_t* connection) -> xcb_window_t
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Copies the bytes instead of casting the pointer, and the assertion keeps the copy from reading
// past the generic event.
template <typename Event> auto as(const xcb_generic_event_t& event) -> Event
{
    static_assert(sizeof(Event) <= sizeof(xcb_generic_event_t));
    Event kind{};
    std::memcpy(&kind, &event, sizeof kind);
    return kind;
}

} // namespace

ScriptedSelectionOwner::ScriptedSelectionOwner(const std::string& selection, Script script)
    : script_(std::move(script)), connection_(xcb_connect(nullptr, nullptr))
{
    // No thread is started here, so the destructor finds nothing to join and only disconnects.
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    selection_ = atom(selection);
    type_ = atom(script_.type);
    incremental_ = atom("INCR");
    for (const std::string& form : script_.forms) {
        forms_.push_back(atom(form));
    }
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, 0, window_, rootOf(connection_), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection_, window_, selection_, XCB_CURRENT_TIME);
    // Asking the server who owns the selection also waits until the claim above has been handled.
    const Owned<xcb_get_selection_owner_reply_t> owner{
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr)};
    owns_ = owner != nullptr && owner->owner == window_;
    // Started last, because the thread reads the atoms, forms and window set above without a lock.
    answering_ = std::jthread([this](const std::stop_token& stop) { answer(stop); });
}

ScriptedSelectionOwner::~ScriptedSelectionOwner()
{
    // The thread uses the connection, so it must have ended before the disconnect.
    if (answering_.joinable()) {
        answering_.request_stop();
        answering_.join();
    }
    xcb_disconnect(connection_);
}

void ScriptedSelectionOwner::disown(const std::string& selection)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        xcb_set_selection_owner(connection, XCB_NONE, internAtom(connection, selection), XCB_CURRENT_TIME);
        // A round trip, so that the server has made the change before this returns.
        const Owned<xcb_get_input_focus_reply_t> done{
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)};
    }
    xcb_disconnect(connection);
}

auto ScriptedSelectionOwner::atom(const std::string& name) -> xcb_atom_t
{
    return internAtom(connection_, name);
}

void ScriptedSelectionOwner::answer(const std::stop_token& stop)
{
    xcb_flush(connection_);
    while (!stop.stop_requested() && xcb_connection_has_error(connection_) == 0) {
        const Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)};
        if (event == nullptr) {
            // Reached only once xcb's own queue is empty: events already queued there would not
            // make the descriptor readable.
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, kStopCheckMilliseconds);
            continue;
        }
        const auto type = static_cast<std::uint8_t>(event->response_type & ~kSentEventBit);
        // Under Silence the request is read and dropped, so the requestor gets no notification,
        // not even a refusal.
        if (type == XCB_SELECTION_REQUEST && script_.delivery != Delivery::Silence) {
            answerRequest(as<xcb_selection_request_event_t>(*event));
        } else if (type == XCB_PROPERTY_NOTIFY && !sendNextChunk(as<xcb_property_notify_event_t>(*event))) {
            return;
        }
        // Errors are left: a reader that gave up destroys the window the next chunk was for.
        xcb_flush(connection_);
    }
}

void ScriptedSelectionOwner::answerRequest(const xcb_selection_request_event_t& request)
{
    // A property left at XCB_NONE tells the requestor that the conversion was refused.
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_NONE;
    if (std::find(forms_.begin(), forms_.end(), request.target) != forms_.end()) {
        notify.property = request.property;
        if (script_.delivery == Delivery::Whole) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, type_, 8,
                static_cast<std::uint32_t>(script_.bytes.size()), script_.bytes.data());
        } else {
            // Selected before the property is written, so that the reader's deletion of it cannot
            // be missed.
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, request.requestor, XCB_CW_EVENT_MASK, &events);
            // The size announced comes from the script and is not worked out from the bytes.
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incremental_,
                32, 1, &script_.announcedBytes);
            transfer_ = {request.requestor, request.property, 0, true};
        }
    }
    constexpr std::size_t kEventBytes = 32; // every event the protocol sends is this long
    static_assert(sizeof notify <= kEventBytes);
    // xcb_send_event reads a full 32 bytes, more than the notify structure holds, so the rest is
    // zeroed.
    std::array<char, kEventBytes> event{};
    std::memcpy(event.data(), &notify, sizeof notify);
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event.data());
}

auto ScriptedSelectionOwner::sendNextChunk(const xcb_property_notify_event_t& change) -> bool
{
    // Writing a chunk raises a property event too; only a deletion means that the reader is ready
    // for more.
    if (!transfer_.active || change.window != transfer_.requestor || change.atom != transfer_.property
        || change.state != XCB_PROPERTY_DELETE) {
        return true;
    }
    // Comes at the first deletion, when the reader has taken the announcement but no data.
    if (script_.delivery == Delivery::Vanishing) {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
        return false;
    }
    // With 10 bytes and chunks of 4, successive deletions send 4, 4, 2 and then 0 bytes.
    const std::size_t chunk = std::min(script_.chunkBytes, script_.bytes.size() - transfer_.sentBytes);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer_.requestor, transfer_.property, type_, 8,
        static_cast<std::uint32_t>(chunk), script_.bytes.data() + transfer_.sentBytes);
    transfer_.sentBytes += chunk;
    // The chunk of no bytes that ends the transfer has been sent.
    transfer_.active = chunk > 0;
    return true;
}

} // namespace lamha::testing
