/*
 * Registers the operator's pages on the router and answers their requests. RouteDashboard builds
 * one shared Console and binds each path to a lambda that goes through Answer, which checks the
 * peer, runs the view, turns an exception into a 500 and adds the security headers. The numbers
 * views resolve a day range with RangeOf, load the data for it and draw it in a frame. A publish,
 * restore or rollout passes ChangeForm, then the ConfigEditor, and ends in a redirect or in the
 * configuration page with the reason for the refusal. Console keeps nothing between requests; what
 * they share is the store, the documents and the operator's access behind the context.
 */
#include "server/dashboard/DashboardRoutes.h"

// Sections: who may read, answers, the range, the numbers views, the configuration, signing in.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "server/TwofoldServer.h"
#include "server/config/ConfigEditor.h"
#include "server/dashboard/ConfigView.h"
#include "server/dashboard/DashboardData.h"
#include "server/dashboard/Html.h"
#include "server/dashboard/PageFrame.h"
#include "server/dashboard/Views.h"
#include "server/http/FormData.h"
#include "server/store/Rollup.h"

namespace server {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";
/// The longest range a view shows.
constexpr std::int64_t kMaxDays = 366;
constexpr std::int64_t kDefaultDays = 30;
constexpr std::int64_t kVersionsShown = 30;

/// The page may load nothing and run nothing; its forms post to itself only. Its address goes to
/// no other site (but to itself, so that the browser names the page's origin on its forms' posts).
void SecureAnswer(HttpResponse& res) {
    // 'unsafe-inline' is needed for styles because the page carries its own style sheet;
    // default-src 'none' covers scripts, images and connections, so adding one of these to a page
    // also needs a change here.
    res.SetHeader("Content-Security-Policy",
                  "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'self'; "
                  "frame-ancestors 'none'");
    res.SetHeader("X-Content-Type-Options", "nosniff");
    res.SetHeader("Referrer-Policy", "same-origin");
    // The pages show live numbers and carry the form key, so the browser is told to keep no copy
    // to show later.
    res.SetHeader("Cache-Control", "no-store");
}

// A 303 makes the browser fetch the location with GET, so reloading the page it lands on does not
// send the change again.
void SeeOther(HttpResponse& res, const std::string& location) {
    res.status = 303;
    res.SetHeader("Location", location);
    res.SetContent("See " + location + "\n", kText);
}

// Answers the console's requests. One const instance is shared by the route handlers, so whatever
// belongs to a single request lives in req, res and locals, not in members.
class Console {
public:
    explicit Console(const DashboardContext& context)
        : c_(context), editor_(context.store, context.documents, context.nowMillis) {}

    // ---- Who may read ----

    /// Answers 403 unless the request comes from this machine or through a front.
    bool Refused(const HttpRequest& req, HttpResponse& res) const {
        // A front is recognised by its peer address alone, as an exact text match, and its Host is
        // not looked at. Without a front both the peer and the Host must be loopback: a foreign
        // site name that resolves to this machine gives a loopback peer but keeps its own name in
        // Host, and is refused.
        const std::vector<std::string>& fronts = c_.settings.http.uncappedPeers;
        const bool fromFront = std::find(fronts.begin(), fronts.end(), req.remoteAddress) != fronts.end();
        if (fromFront || (IsLoopbackAddress(req.remoteAddress) && IsLoopbackHost(req.Header("Host")))) {
            return false;
        }
        res.status = 403;
        res.SetContent("The operator's console is served to this machine only.\n", kText);
        return true;
    }

    /// Runs a view; a failure is a plain 500 whose cause goes to the log only.
    void Answer(const HttpRequest& req, HttpResponse& res, const std::function<void()>& view) const {
        if (Refused(req, res)) {
            return;
        }
        try {
            view();
        } catch (const std::exception& failure) {
            c_.log(std::string("failure: ") + failure.what());
            // The view may have set a status, headers or a cookie before it threw; starting from
            // an empty response drops them, so a failed sign-in, for example, leaves no Set-Cookie
            // behind.
            res = HttpResponse{};
            res.status = 500;
            res.SetContent("The console could not be read; see the server's log.\n", kText);
        }
        // Runs after the view and after the failure answer alike, because resetting res would wipe
        // headers set earlier.
        SecureAnswer(res);
    }

    // ---- The numbers views ----

    void Numbers(View view, const HttpRequest& req, HttpResponse& res) const {
        // The clock is read once, so that the range, the loaded data and the time in the frame
        // agree even when midnight passes during the request.
        const std::int64_t now = c_.nowMillis();
        Frame frame;
        frame.view = view;
        frame.nowMs = now;
        // RangeOf writes its note straight into the frame. The frame keeps a pointer to this local
        // range, so the range must stay alive until RenderFrame returns.
        const DayRange range = RangeOf(req.query, DayOf(now), frame.rangeNote);
        frame.range = &range;
        // Built from the range in use, not from the query, so a swapped, shortened or defaulted
        // range is what gets carried on.
        frame.rangeQuery = "from=" + FormatDay(range.first) + "&to=" + FormatDay(range.last);
        frame.signedInAs = c_.access.SignedIn(req) ? "Operator" : "";
        const DashboardData data = LoadDashboardData(c_.store, range, now);
        const AdPrices& prices = c_.settings.adPrices;
        std::string body;
        switch (view) {
            case View::Adverts:
                body = AdvertsBody(data, prices);
                break;
            case View::RedPackets:
                body = RedPacketsBody(data, prices);
                break;
            case View::Errors:
                body = ErrorsBody(data);
                break;
            // Overview lands here, and so would a view without a case of its own.
            default:
                body = OverviewBody(data);
        }
        res.SetContent(RenderFrame(frame, body), kHtml);
    }

    // ---- The configuration ----

    /// The configuration view, with the draft of the form (the served version's when none).
    void ConfigurationPage(const HttpRequest& req, HttpResponse& res, const Draft* draft, std::string notice,
                           bool good) const {
        // Leaves res.status alone: callers that refuse something set 403 or 422 before they call.
        ConfigPage page;
        // The served version and the list are read in one Read call, so both come from the same
        // pass over the records.
        c_.store.Read([&](Records& records) {
            page.served = records.NewestConfigVersion();
            page.versions = records.LatestConfigVersions(kVersionsShown);
        });
        page.servedText = c_.documents.GameConfig();
        page.publicUrl = c_.publicUrl;
        page.signedIn = c_.access.SignedIn(req);
        page.formKey = c_.access.FormKey();
        page.notice = std::move(notice);
        page.noticeGood = good;
        // Declared outside the if because draft may point into it, and that pointer is used until
        // ConfigBody has run.
        std::optional<Draft> fresh;
        // A draft handed in by the caller wins, so what the operator typed is kept after a check
        // or a refusal. The form starts from the served version when there is none, and stays
        // without a draft when no version exists yet.
        if (page.signedIn && draft == nullptr && page.served) {
            fresh = editor_.DraftOf(*page.served);
            draft = &*fresh;
        }
        // Without a sign-in the page gets no draft, even if the caller passed one.
        page.draft = page.signedIn ? draft : nullptr;
        Frame frame;
        frame.view = View::Configuration;
        frame.nowMs = c_.nowMillis();
        frame.signedInAs = page.signedIn ? "Operator" : "";
        res.SetContent(RenderFrame(frame, ConfigBody(page)), kHtml);
    }

    void ShowConfiguration(const HttpRequest& req, HttpResponse& res) const {
        // Turns the query that Done and SignOut put in their redirects into a notice. The first
        // key found decides, and a plain visit has none, which leaves the notice empty.
        const std::optional<FormData> query = FormData::Parse(req.query);
        std::string notice;
        if (query && query->Get("published")) {
            notice = "Version " + query->Value("published") + " is published: /config serves it now.";
        } else if (query && query->Get("restored")) {
            // Both values pass through strtoll, so the notice shows numbers whatever the address
            // holds: from=3&restored=9 reads as version 3 published again as version 9, and text
            // without digits reads as 0.
            notice = "Version " +
                     std::to_string(std::strtoll(query->Value("from", "0").c_str(), nullptr, 10)) +
                     " is published again as version " +
                     std::to_string(std::strtoll(query->Value("restored").c_str(), nullptr, 10)) +
                     ": /config serves it now.";
        } else if (query && query->Get("signedout")) {
            notice = "Signed out.";
        }
        ConfigurationPage(req, res, nullptr, notice, true);
    }

    /// The form of a change, or none after answering its refusal.
    std::optional<FormData> ChangeForm(const HttpRequest& req, HttpResponse& res) const {
        // On a refusal the 403 page is already in res when this returns none, so a caller must
        // return at once and write nothing more.
        std::optional<FormData> form = FormData::Parse(req.body);
        const std::string refusal = form ? c_.access.ChangeRefusal(req, *form) : "the form could not be read";
        if (refusal.empty()) {
            return form;
        }
        res.status = 403;
        ConfigurationPage(req, res, nullptr, "Nothing was changed: " + refusal + ".", false);
        return std::nullopt;
    }

    void Edit(const HttpRequest& req, HttpResponse& res) const {
        const std::optional<FormData> form = ChangeForm(req, res);
        if (!form) {
            return;
        }
        const Draft draft = editor_.ReadDraft(*form);
        // Publishing needs the exact action "publish"; another value, or none, just checks the
        // draft and shows it again, so an incomplete form changes nothing.
        if (form->Value("action") != "publish") {
            ConfigurationPage(req, res, &draft,
                              draft.faults.empty()
                                  ? "The game reads this configuration as written (not published yet)."
                                  : "",
                              true);
            return;
        }
        const Published published = editor_.Publish(draft);
        Done(req, res, published, "published", &draft);
    }

    void Restore(const HttpRequest& req, HttpResponse& res) const {
        const std::optional<FormData> form = ChangeForm(req, res);
        if (!form) {
            return;
        }
        // A field that is missing or has no digits becomes 0.
        const auto number = [&](const char* name) {
            return std::strtoll(form->Value(name, "0").c_str(), nullptr, 10);
        };
        // The restored version is kept for the redirect: restoring 3 as new version 9 leads to
        // /dashboard/config?restored=9&from=3, which ShowConfiguration reads back.
        const std::int64_t version = number("version");
        Done(req, res, editor_.Restore(version, number("base"), form->Value("note")), "restored", nullptr,
             "&from=" + std::to_string(version));
    }

    void Rollout(const HttpRequest& req, HttpResponse& res) const {
        const std::optional<FormData> form = ChangeForm(req, res);
        if (!form) {
            return;
        }
        Done(req, res, editor_.Rollout(*form), "published", nullptr);
    }

    /// After a change: to the view that tells it, or the view again with its refusal.
    void Done(const HttpRequest& req, HttpResponse& res, const Published& published, const char* what,
              const Draft* draft, const std::string& more = {}) const {
        // A version above 0 means the change was published; otherwise refusal holds the reason.
        // `what` serves both as the word in the log and as the query key, so it must be a key
        // ShowConfiguration knows.
        if (published.version > 0) {
            c_.log("operator: configuration version " + std::to_string(published.version) + " " + what);
            SeeOther(res, std::string("/dashboard/config?") + what + "=" + std::to_string(published.version) +
                              more);
            return;
        }
        // Answered in place instead of by redirect, because a redirect would lose the draft.
        // Restore and Rollout pass no draft, so their form starts again from the served version.
        res.status = 422;
        ConfigurationPage(req, res, draft, published.refusal, false);
    }

    // ---- Signing in ----

    void SignIn(const HttpRequest& req, HttpResponse& res) const {
        const std::optional<FormData> form = FormData::Parse(req.body);
        // ChangeForm cannot be used here, as it demands the cookie this request is asking for. The
        // origin is checked first, so the token of a cross-site post is not even compared.
        std::string refusal = OperatorAccess::CrossSiteRefusal(req);
        if (refusal.empty() && (!form || !c_.access.TokenMatches(form->Value("token")))) {
            refusal = "that is not the operator's token";
        }
        if (!refusal.empty()) {
            res.status = 403;
            ConfigurationPage(req, res, nullptr, "Not signed in: " + refusal + ".", false);
            return;
        }
        c_.log("operator: signed in");
        res.SetHeader("Set-Cookie", c_.access.SignInCookie());
        SeeOther(res, "/dashboard/config");
    }

    void SignOut(const HttpRequest& req, HttpResponse& res) const {
        // Signing out counts as a change and needs the cookie and the form key, so another site
        // cannot sign the operator out.
        if (const std::optional<FormData> form = ChangeForm(req, res); !form) {
            return;
        }
        res.SetHeader("Set-Cookie", OperatorAccess::SignOutCookie());
        SeeOther(res, "/dashboard/config?signedout=1");
    }

private:
    // A copy of the struct, but its reference members still point at the server's own objects,
    // which must outlive the routes. It also means that publicUrl is read at request time, after
    // the server has filled it in.
    DashboardContext c_;
    ConfigEditor editor_;
};

}  // namespace

DayRange RangeOf(const std::string& query, std::int64_t today, std::string& note) {
    // Both ends count, hence the + 1: with today as day 100 the range is 71 to 100, which is 30
    // days.
    const DayRange fallback{today - kDefaultDays + 1, today};
    const std::optional<FormData> form = FormData::Parse(query);
    if (!form || (!form->Get("from") && !form->Get("to"))) {
        return fallback;
    }
    DayRange range = fallback;
    // The first ParseDay may already have written range.first when the second one fails, so the
    // untouched fallback is returned rather than range.
    if (!ParseDay(form->Value("from"), range.first) || !ParseDay(form->Value("to"), range.last)) {
        note = "The range needs two days written as 2024-05-01: the last " + std::to_string(kDefaultDays) +
               " days are shown instead.";
        return fallback;
    }
    // Days given in reverse order are swapped without a note. This must come before the length
    // check, which expects first <= last.
    if (range.first > range.last) {
        std::swap(range.first, range.last);
    }
    if (range.days() > kMaxDays) {
        // Keeps the end and moves the start: with last as day 1000 the range becomes 635 to 1000,
        // which is 366 days.
        range.first = range.last - kMaxDays + 1;
        note = "A range shows " + std::to_string(kMaxDays) + " days at most: its last ones are shown.";
    }
    return range;
}

void RouteDashboard(Router& router, const DashboardContext& context) {
    // Each handler holds a share of the console, so it lives as long as a route that uses it.
    const auto console = std::make_shared<const Console>(context);
    const std::pair<View, const char*> views[] = {{View::Overview, "/dashboard/?"},
                                                  {View::Adverts, "/dashboard/adverts"},
                                                  {View::RedPackets, "/dashboard/red-packets"},
                                                  {View::Errors, "/dashboard/errors"}};
    for (const auto& [view, pattern] : views) {
        // The view is captured by value because the views array is gone once this function
        // returns. The inner lambda may capture by reference, as Answer runs it before returning.
        router.AddPattern("GET", pattern, [console, view = view](const HttpRequest& req, HttpResponse& res) {
            console->Answer(req, res, [&] { console->Numbers(view, req, res); });
        });
    }
    using Handler = void (Console::*)(const HttpRequest&, HttpResponse&) const;
    // Handlers share one signature, so a new path needs just a const Console method and a row
    // here. Going through Answer gives it the peer check and the headers.
    const std::tuple<const char*, const char*, Handler> routes[] = {
        {"GET", "/dashboard/config", &Console::ShowConfiguration},
        {"POST", "/dashboard/config", &Console::Edit},
        {"POST", "/dashboard/config/restore", &Console::Restore},
        {"POST", "/dashboard/config/rollout", &Console::Rollout},
        {"POST", "/dashboard/signin", &Console::SignIn},
        {"POST", "/dashboard/signout", &Console::SignOut},
    };
    for (const auto& [method, path, handler] : routes) {
        router.Add(method, path, [console, handler = handler](const HttpRequest& req, HttpResponse& res) {
            console->Answer(req, res, [&] { (console.get()->*handler)(req, res); });
        });
    }
}

}  // namespace server
