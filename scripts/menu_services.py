"""The menu objects of the optional online services, written into the scenes by
make_menu_scenes.py: the news panel of "Main Menu", the phone sign-in objects and the web
edition's boot scene."""
import make_menu_scenes as m

NEWS_CARD = [0.14, 0.15, 0.25, 1]
LINK_INK = [0.55, 0.78, 1.0, 1]


def news_call(method, argument=None):
    return m.call(method, target="News", type_="NewsNotification", argument=argument)


def news_canvas():
    """Its own canvas above the menu and the level select, so the panel covers both and the main
    menu's start-up (which switches "Canvas" off and on) leaves its sequences alone."""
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
    return m.obj("News Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5}],
                 [opener, news])
