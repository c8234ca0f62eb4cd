#include "SelectionTransfer.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace lamha {

namespace {

// How much of a property one request reads, in the protocol's 32-bit units: 1 MiB. A larger
// answer is read in pieces of this size, each piece one round trip to the server.
constexpr std::uint32_t kPieceUnits = 256U * 1024U;
constexpr std::uint32_t kUnitBytes = 4;
constexpr std::uint8_t kByteFormat = 8;
constexpr std::uint8_t kWordFormat = 32;
// The high bit of an event's type says that another client sent it (SendEvent).
constexpr std::uint8_t kSentEventBit = 0x80;
constexpr std::uint8_t kErrorResponse = 0;
constexpr std::chrono::milliseconds kStopLook{50};

} // namespace

class SelectionTransfer::Reading {
public:
    Reading(const char* displayName, std::size_t mostBytes, std::chrono::milliseconds patience, std::stop_token stop)
        : connection_(xcb_connect(displayName, &screenNumber_)), mostBytes_(mostBytes), patience_(patience),
          stop_(std::move(stop))
    {
    }

    Reading(const Reading&) = delete;
    Reading(Reading&&) = delete;
    auto operator=(const Reading&) -> Reading& = delete;
    auto operator=(Reading&&) -> Reading& = delete;

    // Closing the connection destroys the window, and with it whatever the owner put there.
    ~Reading() { xcb_disconnect(connection_); }

    auto run(SelectionName name) -> TransferredText
    {
        const TransferOutcome outcome = transfer(name);
        if (outcome != TransferOutcome::Text) {
            return {outcome, {}};
        }
        return {outcome, std::move(utf8_)};
    }

private:
    using Clock = std::chrono::steady_clock;

    // xcb hands each reply, error and event in memory of the C library's allocator.
    struct FreeWithC {
        void operator()(void* memory) const
        {
            std::free(memory); // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
        }
    };
    template <typename Reply> using Owned = std::unique_ptr<Reply, FreeWithC>;

    // A property of the window read whole, or why it was not: Text when it was read, TooLong when
    // it announced more than there was room for (then bytes is empty), Failed on an X error.
    struct Property {
        TransferOutcome outcome = TransferOutcome::Text;
        xcb_atom_t type = XCB_NONE;
        std::uint8_t format = 0;
        std::string bytes;
    };

    auto transfer(SelectionName name) -> TransferOutcome
    {
        if (xcb_connection_has_error(connection_) != 0 || !internAtoms()) {
            return TransferOutcome::Failed;
        }
        selection_ = name == SelectionName::Primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : clipboard_;
        xcb_generic_error_t* error = nullptr;
        const Owned<xcb_get_selection_owner_reply_t> owner{
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), &error)};
        const Owned<xcb_generic_error_t> ownerError{error};
        if (owner == nullptr) {
            return TransferOutcome::Failed;
        }
        if (owner->owner == XCB_NONE) {
            return TransferOutcome::NoText;
        }
        owner_ = owner->owner;
        if (!makeWindow()) {
            return TransferOutcome::Failed;
        }
        // The owner's window going away (its client closed) ends the wait for its answer at once.
        const std::uint32_t ownerEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, owner_, XCB_CW_EVENT_MASK, &ownerEvents);
        for (const xcb_atom_t target : {utf8String_, plainUtf8_, xcb_atom_t{XCB_ATOM_STRING}}) {
            if (const std::optional<TransferOutcome> outcome = askFor(target)) {
                return *outcome;
            }
        }
        return TransferOutcome::NoText;
    }

    auto internAtoms() -> bool
    {
        constexpr std::array<std::string_view, 5> kNames{
            "CLIPBOARD", "UTF8_STRING", "text/plain;charset=utf-8", "INCR", "LAMHA_SELECTION"};
        std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
        for (std::size_t index = 0; index < kNames.size(); ++index) {
            cookies.at(index) = xcb_intern_atom(
                connection_, 0, static_cast<std::uint16_t>(kNames.at(index).size()), kNames.at(index).data());
        }
        std::array<xcb_atom_t, kNames.size()> atoms{};
        bool allKnown = true;
        for (std::size_t index = 0; index < kNames.size(); ++index) {
            xcb_generic_error_t* error = nullptr;
            const Owned<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(connection_, cookies.at(index), &error)};
            const Owned<xcb_generic_error_t> owned{error};
            allKnown = allKnown && reply != nullptr;
            atoms.at(index) = reply != nullptr ? reply->atom : XCB_NONE;
        }
        clipboard_ = atoms[0];
        utf8String_ = atoms[1];
        plainUtf8_ = atoms[2];
        incremental_ = atoms[3];
        property_ = atoms[4];
        return allKnown;
    }

    // An unmapped window that is never shown, only there to receive the owner's answer.
    auto makeWindow() -> bool
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int index = 0; index < screenNumber_ && screens.rem > 0; ++index) {
            xcb_screen_next(&screens);
        }
        if (screens.rem == 0) {
            return false;
        }
        window_ = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, 0, window_, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        return true;
    }

    // Asks the owner for its text in the form target and waits for its answer. No outcome when
    // the owner refused that form.
    auto askFor(xcb_atom_t target) -> std::optional<TransferOutcome>
    {
        xcb_convert_selection(connection_, window_, selection_, target, property_, XCB_CURRENT_TIME);
        deadline_ = Clock::now() + patience_;
        while (const Owned<xcb_generic_event_t> event = nextEvent()) {
            if (endsTheWait(*event)) {
                return TransferOutcome::Failed;
            }
            if (typeOf(*event) != XCB_SELECTION_NOTIFY) {
                continue; // a property changed before the answer, the owner's window moved
            }
            const auto answer = as<xcb_selection_notify_event_t>(*event);
            if (answer.requestor != window_ || answer.selection != selection_ || answer.target != target) {
                continue;
            }
            if (answer.property == XCB_NONE) {
                return std::nullopt;
            }
            Property value = readProperty(mostBytes_);
            if (value.outcome != TransferOutcome::Text) {
                giveUp();
                return value.outcome;
            }
            if (value.type == incremental_) {
                return takeIncrements(value);
            }
            xcb_delete_property(connection_, window_, property_);
            if (value.format != kByteFormat) {
                return std::nullopt; // not a text: none, or a list of atoms or numbers
            }
            return append(value);
        }
        return TransferOutcome::Failed;
    }

    // The owner announced a large text and sends it in chunks, each put on the property once the
    // last was deleted, until a chunk of no bytes.
    auto takeIncrements(const Property& announcement) -> TransferOutcome
    {
        std::uint32_t announcedBytes = 0;
        if (announcement.format != kWordFormat || announcement.bytes.size() < sizeof announcedBytes) {
            giveUp();
            return TransferOutcome::Failed;
        }
        std::memcpy(&announcedBytes, announcement.bytes.data(), sizeof announcedBytes);
        if (announcedBytes > mostBytes_) {
            giveUp();
            return TransferOutcome::TooLong;
        }
        utf8_.reserve(announcedBytes);
        xcb_delete_property(connection_, window_, property_);
        deadline_ = Clock::now() + patience_;
        while (const Owned<xcb_generic_event_t> event = nextEvent()) {
            if (endsTheWait(*event)) {
                return TransferOutcome::Failed;
            }
            if (typeOf(*event) != XCB_PROPERTY_NOTIFY) {
                continue;
            }
            const auto change = as<xcb_property_notify_event_t>(*event);
            if (change.window != window_ || change.atom != property_ || change.state != XCB_PROPERTY_NEW_VALUE) {
                continue; // our own deletion of the last chunk
            }
            deadline_ = Clock::now() + patience_;
            Property chunk = readProperty(mostBytes_ - utf8_.size());
            if (chunk.outcome != TransferOutcome::Text) {
                giveUp();
                return chunk.outcome;
            }
            xcb_delete_property(connection_, window_, property_);
            if (chunk.bytes.empty()) {
                xcb_flush(connection_);
                return TransferOutcome::Text;
            }
            if (chunk.format != kByteFormat) {
                giveUp();
                return TransferOutcome::Failed;
            }
            if (const TransferOutcome outcome = append(chunk); outcome != TransferOutcome::Text) {
                return outcome;
            }
        }
        return TransferOutcome::Failed;
    }

    // Reads the property in pieces. roomLeft: the most bytes of text it may hold.
    auto readProperty(std::size_t roomLeft) -> Property
    {
        Property property;
        std::uint32_t offsetUnits = 0;
        while (true) {
            xcb_generic_error_t* error = nullptr;
            const Owned<xcb_get_property_reply_t> piece{xcb_get_property_reply(connection_,
                xcb_get_property(
                    connection_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offsetUnits, kPieceUnits),
                &error)};
            const Owned<xcb_generic_error_t> owned{error};
            if (piece == nullptr) {
                property.outcome = TransferOutcome::Failed;
                return property;
            }
            const auto pieceBytes = static_cast<std::size_t>(std::max(0, xcb_get_property_value_length(piece.get())));
            if (offsetUnits == 0) {
                property.type = piece->type;
                property.format = piece->format;
                const std::size_t wholeBytes = pieceBytes + piece->bytes_after;
                if (property.type != incremental_ && wholeBytes > roomLeft) {
                    property.outcome = TransferOutcome::TooLong;
                    return property;
                }
                property.bytes.reserve(wholeBytes);
            }
            property.bytes.append(static_cast<const char*>(xcb_get_property_value(piece.get())), pieceBytes);
            // An announcement of increments is one number: whatever follows it is not read.
            if (piece->bytes_after == 0 || pieceBytes == 0 || property.type == incremental_) {
                return property;
            }
            offsetUnits += static_cast<std::uint32_t>(pieceBytes / kUnitBytes);
        }
    }

    // Adds the text's bytes as UTF-8: STRING is Latin-1, each byte one code point, those above
    // 0x7F two bytes in UTF-8 ("é" 0xE9 is 0xC3 0xA9); every other form is taken as it came.
    auto append(const Property& value) -> TransferOutcome
    {
        if (value.type != XCB_ATOM_STRING) {
            utf8_.append(value.bytes);
        } else {
            for (const char character : value.bytes) {
                const auto latin1 = static_cast<unsigned char>(character);
                constexpr unsigned char kLastAscii = 0x7F;
                if (latin1 <= kLastAscii) {
                    utf8_.push_back(character);
                } else {
                    constexpr unsigned kLeadBits = 0xC0;
                    constexpr unsigned kFollowBits = 0x80;
                    constexpr unsigned kLowSix = 0x3F;
                    constexpr unsigned kFollowShift = 6;
                    utf8_.push_back(static_cast<char>(kLeadBits | (latin1 >> kFollowShift)));
                    utf8_.push_back(static_cast<char>(kFollowBits | (latin1 & kLowSix)));
                }
            }
        }
        if (utf8_.size() > mostBytes_) {
            giveUp();
            return TransferOutcome::TooLong;
        }
        return TransferOutcome::Text;
    }

    // The next event, or none when the patience ran out since the owner last answered or the
    // connection broke.
    auto nextEvent() -> Owned<xcb_generic_event_t>
    {
        xcb_flush(connection_);
        while (true) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                return Owned<xcb_generic_event_t>{event};
            }
            const Clock::duration left = deadline_ - Clock::now();
            if (xcb_connection_has_error(connection_) != 0 || left <= Clock::duration::zero()
                || stop_.stop_requested()) {
                return nullptr;
            }
            // A read that may be stopped looks at its stop between waits this long at most.
            const long long most = stop_.stop_possible() ? kStopLook.count() : INT_MAX;
            const long long leftMilliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            if (poll(&descriptor, 1, static_cast<int>(std::min(leftMilliseconds, most))) < 0 && errno != EINTR) {
                return nullptr;
            }
        }
    }

    // An X error on one of the read's requests, or the owner's window destroyed.
    auto endsTheWait(const xcb_generic_event_t& event) const -> bool
    {
        if (typeOf(event) == kErrorResponse) {
            return true;
        }
        return typeOf(event) == XCB_DESTROY_NOTIFY && as<xcb_destroy_notify_event_t>(event).window == owner_;
    }

    // The event as the kind its type says it is: every kind is laid out as the generic event is.
    template <typename Event> static auto as(const xcb_generic_event_t& event) -> Event
    {
        static_assert(sizeof(Event) <= sizeof(xcb_generic_event_t));
        Event kind{};
        std::memcpy(&kind, &event, sizeof kind);
        return kind;
    }

    static auto typeOf(const xcb_generic_event_t& event) -> std::uint8_t
    {
        return event.response_type & static_cast<std::uint8_t>(~kSentEventBit);
    }

    // Ends the transfer before its end. Destroying the window tells an owner sending increments
    // that nobody takes the rest; deleting the property first wakes one that waits for it.
    void giveUp()
    {
        utf8_.clear();
        xcb_delete_property(connection_, window_, property_);
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }

    int screenNumber_ = 0;
    xcb_connection_t* connection_;
    std::size_t mostBytes_;
    std::chrono::milliseconds patience_;
    std::stop_token stop_;
    Clock::time_point deadline_;
    xcb_window_t window_ = XCB_NONE;
    xcb_window_t owner_ = XCB_NONE;
    xcb_atom_t selection_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
    xcb_atom_t plainUtf8_ = XCB_NONE;
    xcb_atom_t incremental_ = XCB_NONE;
    xcb_atom_t property_ = XCB_NONE;
    std::string utf8_;
};

auto SelectionTransfer::read(const char* displayName, SelectionName name, std::size_t mostBytes,
    std::chrono::milliseconds patience, std::stop_token stop) -> TransferredText
{
    Reading reading(displayName, mostBytes, patience, std::move(stop));
    return reading.run(name);
}

} // namespace lamha
