"""The menu objects of the optional online services, written into the scenes by
make_menu_scenes.py: the news panel of "Main Menu", the phone sign-in objects and the web
edition's boot scene."""
import make_menu_scenes as m

NEWS_CARD = [0.14, 0.15, 0.25, 1]
LINK_INK = [0.55, 0.78, 1.0, 1]


def news_call(method, argument=None):
    return m.call(method, target="News", type_="NewsNotification", argument=argument)


def news_canvas():
    """Its own canvas above the title panels (below the level select, which covers its button),
    so the main menu's start-up (which switches "Canvas" off and on) leaves its sequences alone."""
    link = m.text("Link", "", 22, (0, -70), (620, 36), m.REGULAR, LINK_INK, oid="News Panel/link")
    link["components"][1]["raycastTarget"] = True
    link["components"].append({"type": "ClickableWebLink"})
    backdrop = m.obj("News Backdrop", [m.stretch(), {"type": "Image", "color": [0.02, 0.02, 0.05, 0.6]}])
    card = m.obj("News Card", [m.rect((720, 420)), {"type": "Image", "color": NEWS_CARD, "raycastTarget": False}])
    panel = m.obj("News Panel", [m.stretch()], [
        backdrop, card,
        m.text("Title", "News", 40, (0, 150), (660, 60), m.BOLD),
        m.text("Text", "", 22, (0, 35), (640, 170), align="upperCenter"),
        link,
        m.button("News Notification Done Button", "Done", (0, -150), on_click=[news_call("DestroyNewsNotification")]),
    ], oid="News Panel")
    news = m.obj("News", [m.stretch(), {"type": "NewsNotification", "newsParent": "News Panel"}], [panel])
    opener = m.button("News Button", "News", (-70, -34), (110, 40), 18,
                      on_click=[news_call("ShowNewsNotification", True)])
    opener["components"][0] = m.rect((110, 40), (1, 1), (1, 1), (0.5, 0.5))
    return m.obj("News Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 0}],
                 [opener, news])


def phone_services():
    """The phone menu's games-service sign-in: the button with its logo and caption, its two wait
    screens and the cloud save-data writer (a child of the button, so the menu's removal of the
    button off phones takes the writer too); and the ads service's activation."""
    def wait_screen(name, line):
        return m.obj(name, [m.stretch(), {"type": "Image", "color": [0.02, 0.02, 0.05, 0.85]}], [
            m.text(name + " Text", line, 30, (0, 0), (900, 60), m.BOLD)])
    logo = m.obj("Sign In Google Play Logo", [m.rect((30, 30)), {"type": "Image", "sprite": "Circle",
                                                                 "color": [1, 1, 1, 1], "raycastTarget": False}],
                 position=(-95, 0))
    caption = m.text("Sign In Google Play Text", "Log in", 16, (18, 0), (190, 40), m.BOLD, align="middleLeft")
    sign_in = m.obj("Sign In Google Play", [
        m.rect((240, 48), (0, 1), (0, 1), (0.5, 0.5)),
        {"type": "Image", "sprite": "RoundedSquare", "color": [1, 1, 1, 1]},
        {"type": "Button", "colors": m.BUTTON_COLORS,
         "onClick": [m.call("LogInGoogleGames", target="Sign In Google Play", type_="GooglePlayLogInButton")]},
        {"type": "GooglePlayLogInButton", "achievementCheck": "Achievement Check"},
    ], [logo, caption, {"name": "Android Save Data Writer", "components": [{"type": "AndroidSaveDataWriter"}]}],
        position=(140, -34))
    return m.obj("Phone Services Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 6}], [
        sign_in,
        wait_screen("GPGS Loading Screen", "Signing in..."),
        wait_screen("GPGS Cloud Loading Screen", "Loading your progress from the cloud..."),
        {"name": "Advertisement Activation", "components": [{"type": "AdvertisementalActivation"}]},
    ])


def web_boot():
    """The web edition's boot scene: the host-page bridge with the backend client, and the loader
    that waits for the page's "Init" before it loads "Intro"."""
    waiting = m.text("Waiting Text", "Waiting for the page...", 26, (0, 0), (800, 50), m.REGULAR, m.DIM_INK)
    return [
        m.camera([0, 0, 0, 1]),
        {"name": "PlimsaPlugin", "components": [{"type": "PlimsaPlugin"}, {"type": "PlayFabManager"}]},
        {"name": "Web Boot Loader", "components": [{"type": "LoadAfterPlimsaStart"}]},
        m.obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720]}], [waiting]),
    ]


def write_scenes(write):
    write("Web Boot", web_boot())
