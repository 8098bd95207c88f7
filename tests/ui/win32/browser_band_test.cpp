// The about window's browser band against a browser control of the test's
// own: what the host asks of the control and in which order, what it answers
// the control, when it gives up and shows the address instead, and that nothing
// of the control outlives the band.

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_browser.h"
#include "ui/model/about_window_template.h"
#include "ui/win32/browser_band.h"
#include "ui/win32/wide_text.h"

namespace lz::ui::win32 {
namespace {

using test::FakeBrowser;

// The band's place in the about window, in its client area.
constexpr RECT kBand{16, 149, 16 + 424, 149 + 112};
// The part of it that the labels above and below leave uncovered.
constexpr LONG kBandTop = 168;
// Counted from the band's own top at 149, the uncovered part is rows 19 to 95 of its 112.
constexpr LONG kBandBottom = 245;

// The address the about window's browser view opens.
const std::string& address() {
    // Static because a reference is returned; it also serves when the template has no browser
    // control.
    static const std::string none;
    for (const ControlTemplate& c : aboutWindowTemplate().controls) {
        if (c.kind == ControlKind::Browser) return c.address;
    }
    return none;
}

// The link control's window text is its markup, tags included, so comparing the whole string
// checks target and visible text together.
std::wstring linkText() {
    const std::wstring wide = toWide(address());
    return L"<a href=\"" + wide + L"\">" + wide + L"</a>";
}

std::wstring textOf(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

class BrowserBandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the link control's class; without it the place could not be created below.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LINK_CLASS};
        ASSERT_TRUE(InitCommonControlsEx(&controls));
        // Each test gets a new fixture, but a class name can be registered only once per process,
        // so the static keeps the first result for the later tests.
        static const ATOM frameClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"BandTestFrame";
            return RegisterClassW(&wc);
        }();
        ASSERT_NE(frameClass, 0);
        // A popup without border or caption has a client area as large as itself, so the band's
        // client coordinates fit without any frame to add.
        frame = CreateWindowExW(0, L"BandTestFrame", L"about", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                440, 312, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(frame, nullptr);
        // The band's place as the window makes it: the white panel with the link.
        place = CreateWindowExW(0, WC_LINK, linkText().c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                kBand.left, kBand.top, kBand.right - kBand.left,
                                kBand.bottom - kBand.top, frame, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
        ASSERT_NE(place, nullptr);
        // The font decides the height of the link's line, which the last test measures.
        SendMessageW(place, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        // Shown without being activated. The page's window counts as visible only while all its
        // parents are.
        ShowWindow(frame, SW_SHOWNA);
    }

    void TearDown() override {
        // The closing test has already destroyed the frame. Otherwise the band goes here, while
        // the fake, a member of the fixture, still exists.
        if (IsWindow(frame)) DestroyWindow(frame);
    }

    // Hosts the fake in the place. With a failing makeResult the maker hands out null and that
    // error, as if no browser could be created.
    bool host(HRESULT makeResult = S_OK) {
        return hostBrowser(place, toWide(address()), [&](IOleObject** made) {
            *made = nullptr;
            if (FAILED(makeResult)) return makeResult;
            // The pointer handed out carries a reference that the receiver must release. This is
            // why the count has to be back at 0 after a failed hosting.
            fake.AddRef();
            *made = &fake;
            return S_OK;
        });
    }

    // The text the fake notes for an activation. The rectangle is the band in the place's own
    // coordinates: 440 - 16 = 424 wide, 261 - 149 = 112 high.
    std::string activation(const char* verb) const {
        return std::string("DoVerb(") + verb + ", null, its site, 0, " + test::handleText(place) +
               ", 0 0 424 112)";
    }

    std::vector<HWND> childrenOfPlace() const {
        std::vector<HWND> children;
        for (HWND c = GetWindow(place, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            children.push_back(c);
        return children;
    }

    FakeBrowser fake;
    HWND frame = nullptr;
    HWND place = nullptr;
};

// --- Creation, settings and navigation, and what each failure leaves ---------

enum class Step {
    Site,
    Activate,
    Rects,
    Offline,
    Silent,
    Zoom,
    Navigate,
    // From here on, the steps of letting go. Deactivate is expected only after a successful
    // activation, Close and Unsite whenever a control was made.
    Deactivate,
    Close,
    Unsite
};

// One way hosting can go. The defaults describe full success, so a case names only what differs,
// in the order of these fields, as designated initializers require.
struct Outcome {
    const char* name;
    HRESULT make = S_OK;
    HRESULT doVerb = S_OK;
    bool webBrowser = true;
    HRESULT zoom = S_OK;
    HRESULT navigate = S_OK;
    // What hostBrowser must return, and which set of checks the test makes afterwards.
    bool hosted = true;
    std::vector<Step> steps;
};

class BrowserBandOutcome : public BrowserBandTest, public ::testing::WithParamInterface<Outcome> {
protected:
    // Turns a step into the exact text the fake notes. The cases hold steps instead of texts
    // because an activation contains the place's handle, which exists only once SetUp has run.
    std::string stepText(Step step) const {
        switch (step) {
            case Step::Site: return "SetClientSite(site)";
            case Step::Activate: return activation("INPLACEACTIVATE");
            case Step::Rects: return "SetObjectRects(0 0 424 112, 0 0 424 112)";
            case Step::Offline: return "put_Offline(false)";
            case Step::Silent: return "put_Silent(false)";
            case Step::Zoom: return "ExecWB(ZOOM, DONTPROMPTUSER, I4 2, null)";
            // The number in brackets is the address's length, so an address passed on with a wrong
            // length fails the comparison too.
            case Step::Navigate:
                return "Navigate(" + address() + " [" + std::to_string(address().size()) +
                       "], empty, empty, empty, empty)";
            case Step::Deactivate: return "InPlaceDeactivate()";
            case Step::Close: return "Close(NOSAVE)";
            case Step::Unsite: return "SetClientSite(null)";
        }
        return {};
    }
};

TEST_P(BrowserBandOutcome, AsksInOrderAndKeepsTheBrowserOnlyWhenItNavigates) {
    const Outcome& o = GetParam();
    // The fake's answers must be set before hosting, since the control is asked for all of them
    // during that call.
    fake.doVerbResult = o.doVerb;
    fake.offersWebBrowser = o.webBrowser;
    fake.zoomResult = o.zoom;
    fake.navigateResult = o.navigate;

    EXPECT_EQ(host(o.make), o.hosted);

    std::vector<std::string> expected;
    for (Step step : o.steps) expected.push_back(stepText(step));
    // The whole lists are compared, so a missing, extra or swapped call fails.
    EXPECT_EQ(fake.calls, expected);
    if (o.hosted) {
        // The page over the whole panel, which shows no link any more.
        ASSERT_NE(fake.window(), nullptr);
        EXPECT_EQ(GetParent(fake.window()), place);
        EXPECT_TRUE(IsWindowVisible(fake.window()));
        RECT at{};
        GetWindowRect(fake.window(), &at);
        // GetWindowRect answers in screen coordinates; treating the RECT as two points converts
        // both corners to the place's.
        MapWindowPoints(nullptr, place, reinterpret_cast<POINT*>(&at), 2);
        EXPECT_EQ(at.left, 0);
        EXPECT_EQ(at.top, 0);
        EXPECT_EQ(at.right, 424);
        EXPECT_EQ(at.bottom, 112);
        EXPECT_EQ(textOf(place), L"");
        EXPECT_GT(fake.references(), 0);
    } else {
        // Everything of the control let go; the panel still shows the address.
        EXPECT_EQ(fake.references(), 0);
        EXPECT_FALSE(fake.holdsSite());
        EXPECT_EQ(fake.window(), nullptr);
        EXPECT_TRUE(childrenOfPlace().empty());
        EXPECT_EQ(textOf(place), linkText());
    }
}

using S = Step;
// A refused text size changes nothing: the same steps follow and the browser stays. A refused
// navigation comes after all the settings, so everything has to be undone. A control that was
// never made gets no calls at all.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BrowserBandOutcome,
    ::testing::Values(
        Outcome{
            .name = "Navigates",
            .steps = {S::Site, S::Activate, S::Rects, S::Offline, S::Silent, S::Zoom, S::Navigate}},
        Outcome{
            .name = "TextSizeRefused",
            .zoom = E_FAIL,
            .steps = {S::Site, S::Activate, S::Rects, S::Offline, S::Silent, S::Zoom, S::Navigate}},
        Outcome{.name = "NavigationRefused",
                .navigate = E_FAIL,
                .hosted = false,
                .steps = {S::Site, S::Activate, S::Rects, S::Offline, S::Silent, S::Zoom,
                          S::Navigate, S::Deactivate, S::Close, S::Unsite}},
        Outcome{.name = "NoWebBrowserInterface",
                .webBrowser = false,
                .hosted = false,
                .steps = {S::Site, S::Activate, S::Rects, S::Deactivate, S::Close, S::Unsite}},
        Outcome{.name = "CannotActivate",
                .doVerb = E_FAIL,
                .hosted = false,
                .steps = {S::Site, S::Activate, S::Close, S::Unsite}},
        Outcome{.name = "CannotBeMade", .make = REGDB_E_CLASSNOTREG, .hosted = false, .steps = {}}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// --- What the host tells the control ----------------------------------------

TEST_F(BrowserBandTest, OffersThePlaceAsParentAndItsWholeAreaInTheWindowsFrame) {
    ASSERT_TRUE(host());
    const FakeBrowser::Context& c = fake.context;
    EXPECT_EQ(c.canActivate, S_OK);
    // Two different windows are told apart here: the place is the parent for the control's window,
    // while the top-level window is its frame.
    EXPECT_EQ(c.siteWindow, place);
    EXPECT_EQ(c.position.left, 0);
    EXPECT_EQ(c.position.top, 0);
    EXPECT_EQ(c.position.right, 424);
    EXPECT_EQ(c.position.bottom, 112);
    EXPECT_TRUE(EqualRect(&c.clip, &c.position));
    EXPECT_FALSE(c.documentWindow);
    EXPECT_EQ(c.frameWindow, frame);
    EXPECT_EQ(c.info.hwndFrame, frame);
    EXPECT_FALSE(c.info.fMDIApp);
    EXPECT_EQ(c.info.haccel, nullptr);
    EXPECT_EQ(c.info.cAccelEntries, 0u);
}

TEST_F(BrowserBandTest, KeepsTheControlInThePlaceWhenItAsksForAnother) {
    ASSERT_TRUE(host());
    // Forgets the calls made while hosting, so that only the answer to the request is compared.
    fake.calls.clear();
    // The request itself succeeds, but the control is given the band's 424 by 112 again instead of
    // the 800 by 600 it asked for.
    EXPECT_EQ(fake.askForPlace(RECT{0, 0, 800, 600}), S_OK);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"SetObjectRects(0 0 424 112, 0 0 424 112)"});
}

// --- Focus and keys ---------------------------------------------------------

TEST_F(BrowserBandTest, FocusOnThePlaceMakesTheBrowserActiveAndItGetsKeysFirst) {
    ASSERT_TRUE(host());
    fake.calls.clear();
    // The focus message is handled before SetFocus returns, so the activation is already noted,
    // and the focus has moved on to the page.
    SetFocus(place);
    EXPECT_EQ(fake.calls, std::vector<std::string>{activation("UIACTIVATE")});
    EXPECT_EQ(GetFocus(), fake.window());

    // Whether the control is asked and whether the key counts as taken are separate: a key
    // answered with S_FALSE was asked about, yet stays with the window.
    struct Key {
        HWND target;
        UINT message;
        HRESULT answer;
        bool taken;
        bool asked;
    };
    const Key keys[] = {
        {fake.window(), WM_KEYDOWN, S_OK, true, true},      // the page moves among its links
        {fake.window(), WM_KEYDOWN, S_FALSE, false, true},  // not the page's: the window's keys
        {fake.window(), WM_CHAR, S_OK, true, true},
        {fake.window(), WM_MOUSEMOVE, S_OK, false, false},  // no key
        {frame, WM_KEYDOWN, S_OK, false, false},            // not a window of the browser
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.message);
        fake.calls.clear();
        fake.acceleratorResult = key.answer;
        MSG message{key.target, key.message, VK_TAB, 0, 0, {}};
        EXPECT_EQ(translateBrowserKey(message), key.taken);
        // VK_TAB is 9 and WM_KEYDOWN 256, so the first row expects "TranslateAccelerator(256, 9)".
        const std::vector<std::string> asked{"TranslateAccelerator(" + std::to_string(key.message) +
                                             ", 9)"};
        EXPECT_EQ(fake.calls, key.asked ? asked : std::vector<std::string>{});
    }
}

TEST_F(BrowserBandTest, KeysGoNowhereBeforeTheBrowserIsActive) {
    ASSERT_TRUE(host());
    fake.calls.clear();
    // The same message that the browser takes in the test above. Here the place never had the
    // focus, so the control must not even be asked.
    MSG message{fake.window(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_FALSE(translateBrowserKey(message));
    EXPECT_TRUE(fake.calls.empty());
}

// --- Going with the window --------------------------------------------------

TEST_F(BrowserBandTest, ClosingTheWindowDeactivatesClosesAndReleasesTheControl) {
    ASSERT_TRUE(host());
    // Makes the browser active, so that it would get keys; only then does the last check show that
    // closing ended this.
    SetFocus(place);
    // Kept now, because the handle is needed after the window behind it is gone.
    const HWND page = fake.window();
    fake.calls.clear();
    DestroyWindow(frame);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"InPlaceDeactivate()", "Close(NOSAVE)",
                                                    "SetClientSite(null)"}));
    EXPECT_EQ(fake.references(), 0);
    EXPECT_FALSE(fake.holdsSite());
    EXPECT_FALSE(IsWindow(page));
    // No band is left to hand keys to.
    MSG message{page, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_FALSE(translateBrowserKey(message));
}

// --- Without a browser ------------------------------------------------------

TEST_F(BrowserBandTest, WithoutABrowserTheLinkLiesInTheUncoveredBand) {
    EXPECT_FALSE(host(REGDB_E_CLASSNOTREG));
    RECT client{};
    // The client area may be smaller than the window. The link is drawn from its top, so that is
    // where the uncovered part has to begin.
    GetClientRect(place, &client);
    MapWindowPoints(place, frame, reinterpret_cast<POINT*>(&client), 2);
    const auto line = static_cast<LONG>(SendMessageW(place, LM_GETIDEALHEIGHT, 0, 0));
    // A height of 0 would let the check of the lower edge pass without a line to measure.
    ASSERT_GT(line, 0);
    EXPECT_GE(client.top, kBandTop);
    // With the client area starting at 168, for example, the line may be up to 77 pixels high.
    EXPECT_LE(client.top + line, kBandBottom);
    // Still one panel over the band's whole place, with the link as it was.
    RECT outer{};
    // The window rectangle must still be the whole band, 149 to 261, so the room above the link
    // comes from inside the panel and not from moving or shrinking it.
    GetWindowRect(place, &outer);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&outer), 2);
    EXPECT_TRUE(EqualRect(&outer, &kBand));
    EXPECT_EQ(textOf(place), linkText());
}

}  // namespace
}  // namespace lz::ui::win32
