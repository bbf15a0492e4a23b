// engine.cpp: building the machine and routing the player's input.
#include "engine.h"

namespace tb {

// Each module receives *this and may register handlers in its constructor. main_form is added only
// afterwards, in the body.
Engine::Engine(Platform p, Random& r)
    : platform(p), random(r), sounds(*this), display(*this), options(*this), reels(*this), lifecycle(*this),
      money(*this), spin(*this), pay_table(*this), holds(*this), trail(*this), nudges(*this), stoppers(*this),
      feature_start(*this), board(*this), gamble(*this), board_controls(*this), dice(*this),
      award_hooks(*this), cash_features(*this), dash_features(*this), money_belt(*this), shots(*this),
      deep_water(*this), reel_features(*this), reel_skill(*this), lets_spin(*this), repeat_chance(*this),
      attract(*this), highscores(*this), statistics(*this), reel_guide(*this), update_check(*this),
      about(*this) {
    // add_form makes an entry visible if a handler for it already exists, so entries registered by
    // the modules' constructors show up.
    add_form(main_form);
    on_close("Main", [this] {
        // The close box never closes the cabinet directly: it quits the game.
        lifecycle.save_and_exit();
        // Returning false tells close_requested, and play, that the window must not close.
        return false;
    });
    // Resets the feature light show's counter. FeatureStart::tick treats step 0 as a blank tick
    // before the show.
    on_activate("Main", [this] { main.feature_start_step = 0; });
}

bool Engine::start() {
    // Set on every start, before the banner is shown.
    m.app_version = 2.03f;
    about.show_banner();
    return true;
}

bool Engine::run_start_up() {
    start();
    // Runs scheduled events one at a time until the banner is over, or until the scheduler has
    // nothing to run. In the second case the result may be false.
    while (about.banner_running() && scheduler.run_next()) {
    }
    return main_form.loaded;
}

void Engine::add_form(Form& f) {
    // Stores a pointer only, so the Form must outlive the engine.
    forms_.push_back(&f);
    // Entries nobody handles stay out of sight; separators are the front end's business.
    for (auto& menu : f.menus)
        for (auto& entry : menu.entries)
            entry.visible = entry.id == "-" || menu_.count({f.name, entry.id}) > 0;
}

Form* Engine::form(const std::string& name) {
    // Linear search, in the order forms were added. The first form with the name wins, and nullptr
    // means no such form.
    for (Form* f : forms_)
        if (f->name == name)
            return f;
    return nullptr;
}

void Engine::on_mouse_down(const std::string& f, const std::string& c, std::function<void()> h) {
    // One handler per form and control. Registering again replaces the earlier handler.
    mouse_down_[{f, c}] = std::move(h);
}

void Engine::on_click(const std::string& f, const std::string& c, std::function<void()> h) {
    click_[{f, c}] = std::move(h);
}

void Engine::on_menu(const std::string& f, const std::string& entry, std::function<void()> h) {
    menu_[{f, entry}] = std::move(h);
    // If the form is not added yet, add_form makes the entry visible later.
    if (Form* target = form(f))
        if (MenuEntry* e = target->menu_entry(entry))
            e->visible = true;
}

void Engine::on_close(const std::string& f, std::function<bool()> h) {
    close_[f] = std::move(h);
}
void Engine::on_activate(const std::string& f, std::function<void()> h) {
    activate_[f] = std::move(h);
}
void Engine::on_deactivate(const std::string& f, std::function<void()> h) {
    deactivate_[f] = std::move(h);
}
void Engine::on_key_enter(const std::string& f, std::function<void()> h) {
    key_enter_[f] = std::move(h);
}

// While the machine stands still (a whole-second wait) the player's input
// waits too, and is handled in order when the wait ends.
void Engine::mouse_down(const std::string& f, const std::string& c) {
    if (scheduler.frozen()) {
        // The lambda copies the names and calls the method again when run. The frozen check then
        // repeats, and the call defers again if still frozen.
        scheduler.defer([=, this] { mouse_down(f, c); });
        return;
    }
    Form* target = form(f);
    Control* control = target ? target->find(c) : nullptr;
    // Input to a missing, disabled, hidden or unloaded control is dropped silently. An input with
    // no handler is dropped too.
    if (!control || !control->enabled || !control->visible || !target->loaded)
        return;
    if (auto it = mouse_down_.find({f, c}); it != mouse_down_.end())
        it->second();
}

void Engine::click(const std::string& f, const std::string& c) {
    if (scheduler.frozen()) {
        scheduler.defer([=, this] { click(f, c); });
        return;
    }
    Form* target = form(f);
    Control* control = target ? target->find(c) : nullptr;
    if (!control || !control->enabled || !control->visible || !target->loaded)
        return;
    if (auto it = click_.find({f, c}); it != click_.end())
        it->second();
}

void Engine::menu(const std::string& f, const std::string& entry) {
    if (scheduler.frozen()) {
        scheduler.defer([=, this] { menu(f, entry); });
        return;
    }
    Form* target = form(f);
    MenuEntry* e = target ? target->menu_entry(entry) : nullptr;
    // Unlike mouse and click input, a menu entry is not checked against the form's loaded flag.
    if (!e || !e->enabled || !e->visible)
        return;
    if (auto it = menu_.find({f, entry}); it != menu_.end())
        it->second();
}

bool Engine::play(const ReplayEvent& ev) {
    using Kind = ReplayEvent::Kind;
    // Only close has a result. answer and fetch do nothing here.
    switch (ev.kind) {
    case Kind::advance:
        advance(ev.ms);
        break;
    case Kind::realtime:
        advance_realtime(ev.ms);
        break;
    case Kind::mouse_down:
        mouse_down(ev.form, ev.control);
        break;
    case Kind::click:
        click(ev.form, ev.control);
        break;
    case Kind::menu:
        menu(ev.form, ev.control);
        break;
    case Kind::close:
        return close_requested(ev.form);
    case Kind::activate:
        activated(ev.form);
        break;
    case Kind::deactivate:
        deactivated(ev.form);
        break;
    case Kind::enter:
        key_enter(ev.form);
        break;
    case Kind::type:
        text_changed(ev.form, ev.control, ev.text);
        break;
    case Kind::answer:
    case Kind::fetch:
        break;
    }
    return false;
}

bool Engine::close_requested(const std::string& f) {
    // While frozen, the answer is false now, and the result of the deferred call is discarded.
    if (scheduler.frozen()) {
        scheduler.defer([=, this] { close_requested(f); });
        return false;
    }
    if (auto it = close_.find(f); it != close_.end())
        return it->second();
    // With no handler, the form is marked unloaded and hidden, and the close is allowed.
    if (Form* target = form(f))
        target->loaded = target->visible = false;
    return true;
}

void Engine::activated(const std::string& f) {
    if (scheduler.frozen()) {
        scheduler.defer([=, this] { activated(f); });
        return;
    }
    if (auto it = activate_.find(f); it != activate_.end())
        it->second();
}

void Engine::deactivated(const std::string& f) {
    if (scheduler.frozen()) {
        scheduler.defer([=, this] { deactivated(f); });
        return;
    }
    if (auto it = deactivate_.find(f); it != deactivate_.end())
        it->second();
}

void Engine::text_changed(const std::string& f, const std::string& c, const std::string& utf8) {
    if (scheduler.frozen()) {
        scheduler.defer([=, this] { text_changed(f, c, utf8); });
        return;
    }
    Form* target = form(f);
    Control* control = target ? target->find(c) : nullptr;
    // Only an enabled, visible text box on a loaded form takes typed text.
    if (!control || control->kind != ControlKind::textbox || !control->enabled || !control->visible ||
        !target->loaded)
        return;
    // The whole text is replaced, and stays UTF-8.
    control->text = utf8;
}

void Engine::key_enter(const std::string& f) {
    if (scheduler.frozen()) {
        scheduler.defer([=, this] { key_enter(f); });
        return;
    }
    Form* target = form(f);
    // Needs only a loaded form. No control is checked.
    if (!target || !target->loaded)
        return;
    if (auto it = key_enter_.find(f); it != key_enter_.end())
        it->second();
}

} // namespace tb
