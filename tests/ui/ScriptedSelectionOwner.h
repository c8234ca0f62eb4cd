#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace lamha::testing {

// Another X client that owns a selection and answers every request for it as its script says,
// on the protocol itself: the forms it gives and the one it gives them as, in one property or in
// increments announcing any size, or no answer at all. Where Qt's own owner always answers
// well, this one also answers as a careless or hostile program might. It answers on a thread of
// its own from the moment it is made until it is destroyed; destroying it gives up the selection.
class ScriptedSelectionOwner {
public:
    enum class Delivery : std::uint8_t {
        Whole, // the text in one property
        Increments, // INCR: the announcement, then chunks of chunkBytes, each once the last was taken
        Silence, // takes the selection and never answers
        Vanishing, // announces increments, then destroys its window when asked for the first chunk
    };

    struct Script {
        std::vector<std::string> forms; // the targets it answers, by atom name; any other it refuses
        std::string type = "UTF8_STRING"; // the type its answer is given as
        std::string bytes;
        Delivery delivery = Delivery::Whole;
        std::uint32_t announcedBytes = 0; // the size its announcement of increments says
        std::size_t chunkBytes = std::size_t{64} * 1024;
    };

    // selection: the selection's atom name, "CLIPBOARD" or "PRIMARY".
    ScriptedSelectionOwner(const std::string& selection, Script script);
    ScriptedSelectionOwner(const ScriptedSelectionOwner&) = delete;
    ScriptedSelectionOwner(ScriptedSelectionOwner&&) = delete;
    auto operator=(const ScriptedSelectionOwner&) -> ScriptedSelectionOwner& = delete;
    auto operator=(ScriptedSelectionOwner&&) -> ScriptedSelectionOwner& = delete;
    ~ScriptedSelectionOwner();

    // Whether the X server named this client the selection's owner.
    [[nodiscard]] auto owns() const -> bool { return owns_; }

    // Leaves the selection with no owner at all, whoever owned it.
    static void disown(const std::string& selection);

private:
    // Where an answer in increments stands.
    struct Transfer {
        xcb_window_t requestor = XCB_NONE;
        xcb_atom_t property = XCB_NONE;
        std::size_t sentBytes = 0;
        bool active = false;
    };

    void answer(const std::stop_token& stop);
    void answerRequest(const xcb_selection_request_event_t& request);
    // Returns false once it has destroyed its window.
    auto sendNextChunk(const xcb_property_notify_event_t& change) -> bool;
    auto atom(const std::string& name) -> xcb_atom_t;

    Script script_;
    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t selection_ = XCB_NONE;
    xcb_atom_t type_ = XCB_NONE;
    xcb_atom_t incremental_ = XCB_NONE;
    std::vector<xcb_atom_t> forms_;
    Transfer transfer_;
    bool owns_ = false;
    std::jthread answering_;
};

} // namespace lamha::testing
