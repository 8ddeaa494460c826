"""The game's songs as data, rendered by scripts/make_music.py.

A song has a key and mode, a tempo, its instruments (General MIDI programs: (program, volume,
pan)), and sections built from chord symbols (one per bar, relative to the key: "I", "vi", "bVII",
"V7") and melodies (bars split by "|"; a note is a scale degree with "'"/"," for an octave up or
down, "#"/"b", and ":beats"; "r" rests, "-" ties). The form lists the sections in playing order;
the song loops from the end of its form back to its start.

Accompaniment styles: bass "whole", "half", "eighths", "rootfifth", "walk", "synco", "waltz",
"pedal"; pad "hold", "pulse", "offbeat", "waltz", "charleston"; arp "up8", "up16", "broken",
"triplet", "bells", "stabs"; drums as in make_music.DRUMS. Energy 0..3 sets the loudness of
the accompaniment and whether a section opens with a crash.
"""


def song(name, title, key, mode, tempo, instruments, A, B, C, groove, form="I A A2 B C B2 A3",
         meter=4, intro=None, sections=None, **extra):
    """The usual shape: an intro on the first chords of A, a theme A and a second theme B, a
    bridge C (melody2 on the second lead, or none), and the themes again with more behind them."""
    g = dict(bass="rootfifth", pad="hold", arp="up8", drums="pop", soft_drums="halftime", arp2=None)
    g.update(groove)
    base = dict(bass=g["bass"], pad=g["pad"], arp=g["arp"], drums=g["drums"])
    a_chords, a_mel = A
    b_chords, b_mel = B
    c_chords, c_mel = C
    secs = {
        "I": dict(base, chords=intro or " ".join(a_chords.split()[:4]), energy=1, drums=g["soft_drums"],
                  pad="hold", crash=False),
        "A": dict(base, chords=a_chords, melody=a_mel, energy=2),
        "A2": dict(base, chords=a_chords, melody=a_mel, energy=2, lead_inst="lead2",
                   arp=g["arp2"] or base["arp"]),
        "B": dict(base, chords=b_chords, melody=b_mel, energy=2),
        "C": dict(base, chords=c_chords, energy=1, drums=g["soft_drums"], arp=g["arp2"] or base["arp"],
                  pad="hold"),
        "B2": dict(base, chords=b_chords, melody=b_mel, energy=3, double="lead2"),
        "A3": dict(base, chords=a_chords, melody=a_mel, energy=3, double="lead2"),
    }
    if c_mel:
        secs["C"].update(melody=c_mel, lead_inst="lead2")
    for k, v in (sections or {}).items():
        secs.setdefault(k, {}).update(v)
    d = dict(name=name, title=title, key=key, mode=mode, tempo=tempo, meter=meter, instruments=instruments,
             sections=secs, form=form)
    d.update(extra)
    return d


SONGS = [
    # World 1, "Turning into liquid is a thing.": sunny and curious.
    song("world1", "Puddle Morning", "D", "major", 112,
         dict(lead=(12, 110), lead2=(73, 100, 40), pad=(48, 70), arp=(24, 80, 90), bass=(33, 100)),
         A=("I vi IV V I vi ii V",
            "3 5 6:.5 5:.5 3 | 2:2 1:2 | 6, 1 2 3 | 5:3 r | 3 5 6:.5 5:.5 3' | 2':2 1':.5 6:.5 5 | 4 3 2 6, | 2:3 r"),
         B=("IV V iii vi ii V I V",
            "6 6:.5 5:.5 4 6 | 5:2 r 5:.5 6:.5 | 7 7:.5 6:.5 5 7 | 6:3 r | 4 4:.5 5:.5 6 4' | 3':2 2':2 | 1':1.5 7:.5 6 5 | 5:2 r:2"),
         C=("vi IV I V vi IV ii V",
            "6 8 9 8 | 8:2 6:2 | 5 6 8 5 | 5:3 r | 6 8 10 9 | 8:2 6 8 | 9:1.5 8:.5 6 5 | 5:2 7,:2"),
         groove=dict(bass="rootfifth", arp="broken", drums="pop", arp2="up16")),

    # World 2, "Flying is also a thing.": airy, lifting, wide.
    song("world2", "Updraft", "G", "lydian", 100,
         dict(lead=(75, 110), lead2=(40, 95, 30), pad=(49, 80), arp=(46, 85, 100), bass=(32, 95)),
         A=("I II I II vi II IV V",
            "5:2 6 7 | 6:3 3 | 5:2 6 9 | 7:3 r | 6:1.5 7:.5 8 6 | 5:2 3:2 | 4 5 6 4' | 2':4"),
         B=("IV V iii vi IV V I I",
            "8 7 6 5 | 7:2 5:2 | 6 5 4 3 | 6:3 r | 8:1.5 9:.5 10 8 | 9:2 7:2 | 8:4 | r:2 5 7"),
         C=("vi V IV I vi V IV V",
            "3':3 2' | 1':2 7:2 | 6:3 5 | 1':4 | 3':3 4' | 5':2 3':2 | 2':3 1' | 7:4"),
         groove=dict(bass="half", arp="triplet", drums="halftime", soft_drums="sparse", arp2="up8"),
         lead_octave=5),

    # World 3, "New things to interact with.": busy and playful.
    song("world3", "Levers and Things", "C", "mixolydian", 126,
         dict(lead=(71, 105), lead2=(13, 100, 90), pad=(0, 70), arp=(45, 90, 30), bass=(33, 100)),
         A=("I bVII IV I I bVII IV V",
            "1:.5 3:.5 5 5:.5 6:.5 5 | 4:.5 3:.5 2 7,:2 | 1:.5 2:.5 3 4 5 | 3:3 r | 1:.5 3:.5 5 5:.5 6:.5 8 | 7:.5 6:.5 5 4:2 | 3:.5 4:.5 5 6 7 | 5:3 r"),
         B=("IV IV I I IV IV V V",
            "6 r 6:.5 5:.5 4 | 1:2 r:2 | 5 r 5:.5 4:.5 3 | 8:2 r:2 | 6:.5 6:.5 6 7 8 | 9:2 8:2 | 7:.5 7:.5 6 5 4 | 2:3 r"),
         C=("vi IV bVII V vi IV bVII V",
            "3:.5 5:.5 6 8 6 | 4:2 1:2 | 7 4' 2' 7 | 5:3 r | 3:.5 5:.5 6 8 10 | 8:2 6:2 | 7:1.5 6:.5 4 2 | 5:2 2:2"),
         groove=dict(bass="synco", pad="offbeat", arp="stabs", drums="drive", soft_drums="sparse", arp2="up8")),

    # World 4, "A gray square.": a friend arrives; warm, folksy.
    song("world4", "Two Shapes", "A", "major", 96,
         dict(lead=(22, 100), lead2=(21, 95, 40), pad=(25, 85, 90), arp=(24, 80, 30), bass=(32, 100)),
         A=("I V vi IV I V IV I",
            "3:2 2 1 | 2:2 7, 5, | 1 2 3 6 | 5:3 r | 3:2 4 5 | 7:2 5:2 | 6 5 4 2 | 1:3 r"),
         B=("IV I V vi IV I ii V",
            "4 5 6 8 | 5:2 3:2 | 2 3 4 7 | 8:2 6:2 | 4 5 6 8 | 10:2 8:2 | 9 8 6 4 | 5:4"),
         C=("vi iii IV I vi iii IV V",
            "8:3 7 | 5:4 | 6:3 5 | 3:4 | 8:3 9 | 10:2 8:2 | 6:3 5 | 7:4"),
         groove=dict(bass="rootfifth", pad="pulse", arp="broken", drums="brush", soft_drums="brush")),

    # World 5, "Movement is impossible.": suspended, uneasy.
    song("world5", "Standing Still", "E", "dorian", 88,
         dict(lead=(11, 105), lead2=(4, 95, 40), pad=(89, 80), arp=(98, 70, 100), bass=(35, 105)),
         A=("i IV i IV i IV bVII v",
            "5:2 4 3 | 4:2 6:2 | 5:2 4 3 | 2:4 | 5:2 7 8 | 9:2 6:2 | 8 7 6 4 | 5:4"),
         B=("bIII IV v i bIII IV bVII bVII",
            "3':2 2' 1' | 2':2 6:2 | 7 8 9 7 | 5:4 | 3':2 4' 5' | 6':2 4':2 | 5' 4' 2' 7 | 8:4"),
         C=("i v bVI bVII i v bVI bVII",
            "8:3 7 | 5:4 | 6:2 5 3 | 4:4 | 8:2 9 10 | 9:2 5:2 | 6 8 10 6 | 7:4"),
         groove=dict(bass="half", pad="hold", arp="bells", drums="sparse", soft_drums="none", arp2="broken"),
         lead_octave=5),

    # World 6, "Nothing lasts forever.": bittersweet and driving.
    song("world6", "Candle End", "B", "minor", 132,
         dict(lead=(40, 105), lead2=(0, 100, 40), pad=(48, 80), arp=(0, 75, 90), bass=(34, 100)),
         A=("i bVI bIII bVII i bVI iv V",
            "5:1.5 4:.5 3 1 | 3:2 1:2 | 5:1.5 6:.5 7 5 | 4:4 | 5:1.5 4:.5 3 8 | 6:2 5:2 | 4 3 2 1 | 7,:4"),
         B=("bVI bVII i i bVI bVII V V",
            "8:2 7:2 | 9:2 8 7 | 8:3 5 | 3:4 | 8:2 9:2 | 10:2 9 8 | 7:3 6 | 7:4"),
         C=("bVI bIII bVII iv bVI bIII iv V",
            "3:2 1:2 | 5:2 3:2 | 4:2 2:2 | 4:3 r | 3 4 5 8 | 7:2 5:2 | 6 5 4 3 | 2:4"),
         groove=dict(bass="eighths", arp="up8", drums="drive", soft_drums="halftime", arp2="up16")),

    # World 7, "Please don't do this.": urgent, pleading.
    song("world7", "Please", "F", "harmonic", 120,
         dict(lead=(68, 105), lead2=(41, 100, 40), pad=(44, 85), arp=(45, 85, 90), bass=(42, 100)),
         A=("i iv V i i iv bVI V",
            "1 2 3 5 | 4:2 3 2 | 7,:2 2:2 | 1:4 | 1 2 3 8 | 6:2 5 4 | 3 4 2 7, | 1:4"),
         B=("bVI bVII i i iv V i V",
            "6:2 5 6 | 7:2 6 7 | 8:3 5 | 3:4 | 4:2 3 4 | 7,:2 2:2 | 3 1 5 8 | 7:4"),
         C=("i bVI iv V i bVI iv V",
            "5:2 8:2 | 6:3 5 | 4:2 6:2 | 7:4 | 8 7 8 3' | 1':2 6:2 | 6 4 3 2 | 7,:4"),
         groove=dict(bass="eighths", pad="hold", arp="up16", drums="tribal", soft_drums="tribal", arp2="triplet"),
         bass_low=29),

    # World 8, "It's all gone.": hollow, grieving.
    song("world8", "Empty Rooms", "C", "minor", 80,
         dict(lead=(0, 110), lead2=(42, 100, 40), pad=(49, 75), arp=(0, 70, 90), bass=(32, 95)),
         A=("i bVI bIII bVII i bVI iv v",
            "5:2 4 3 | 1:3 r | 5:2 4 3 | 2:3 r | 5:2 6 7 | 8:2 5:2 | 4 3 2 7, | 1:4"),
         B=("iv i bVI bIII iv i bVI V",
            "6:2 5 4 | 5:2 3:2 | 3 4 5 6 | 7:3 r | 6:2 5 4 | 3:2 1:2 | 2 3 4 2 | 7,:4"),
         C=("bVI bVII i i bVI bVII V V",
            "3':3 2' | 1':4 | 2':3 1' | 7:4 | 6:3 5 | 3:4 | 4:3 2 | 7,:4"),
         groove=dict(bass="whole", pad="hold", arp="broken", drums="halftime", soft_drums="none", arp2="bells")),

    # World 9, "The Exit.": dark, heavy, alone.
    song("world9", "The Exit", "D", "harmonic", 72,
         dict(lead=(52, 105), lead2=(19, 90, 64), pad=(49, 90), arp=(14, 70, 90), bass=(42, 110)),
         A=("i i bII i iv i V i",
            "1:3 2 | 3:2 2:2 | 2:3 1 | 7,:4 | 4:3 3 | 1:2 5,:2 | 7,:3 2 | 1:4"),
         B=("bVI bVI bVII bVII iv iv V V",
            "3:2 4:2 | 5:4 | 4:2 5:2 | 6:4 | 6:2 5:2 | 4:2 3:2 | 2:3 1 | 7,:4"),
         C=("i bII i bII iv iv V V",
            "5:3 4 | 2b:4 | 3:2 1:2 | 2b:4 | 4:3 3 | 6,:2 5,:2 | 7,:3 2 | 5,:4"),
         groove=dict(bass="pedal", pad="hold", arp="bells", drums="sparse", soft_drums="none", arp2="bells"),
         lead_octave=4, bass_low=26, pad_low=50, arp_low=62, reverb=90, fills=False),

    # The title: the game's theme, bright and bold.
    song("title", "Nine Lives", "C", "major", 104,
         dict(lead=(56, 105), lead2=(60, 100, 40), pad=(48, 85), arp=(46, 85, 90), bass=(33, 100)),
         A=("I V vi IV I V IV V",
            "5, 1 2 3 | 5:2 3:2 | 6 5 3 1 | 2:3 r | 5, 1 2 3 | 5:2 8:2 | 7 6 5 4 | 5:4"),
         B=("vi IV I V vi IV ii V",
            "8:1.5 7:.5 6 5 | 6:2 4:2 | 5:1.5 4:.5 3 1 | 2:3 5, | 6,:1.5 1:.5 4 6 | 5:2 3 1 | 2 3 4 6 | 5:4"),
         C=("IV I V vi IV I ii V",
            "6:3 5 | 3:4 | 2:3 3 | 1:4 | 4:3 5 | 8:4 | 7:3 6 | 5:4"),
         groove=dict(bass="rootfifth", arp="broken", drums="pop", soft_drums="halftime", arp2="up8")),

    # The level select: easy, unhurried.
    song("level_select", "Which Door", "F", "major", 92,
         dict(lead=(4, 100), lead2=(11, 100, 90), pad=(89, 70), arp=(11, 70, 30), bass=(32, 95)),
         A=("Imaj7 ii7 iii7 IVmaj7 Imaj7 vi7 ii7 V7",
            "3:1.5 5:.5 7 5 | 4:2 2:2 | 5:1.5 7:.5 9 7 | 6:3 r | 3:1.5 5:.5 8 7 | 6:2 5:2 | 4 6 8 7 | 5:3 r"),
         B=("IVmaj7 iii7 ii7 V7 IVmaj7 iii7 vi7 V7",
            "8:2 7 6 | 5:2 3:2 | 4 5 6 8 | 7:3 r | 8:2 9 10 | 9:2 7:2 | 6 5 3 6 | 5:4"),
         C=("vi7 ii7 V7 Imaj7 vi7 ii7 IV V7",
            "6 8 10 8 | 9:2 6:2 | 7 9 5 3 | 3:3 r | 6 8 10 12 | 11:2 9:2 | 8 6 4 2 | 5:4"),
         groove=dict(bass="walk", pad="charleston", arp="bells", drums="brush", soft_drums="brush", arp2="broken")),

    # The companion pack plays its music backwards at 0.7 of its speed (about six semitones lower),
    # so its songs are written higher and faster than they sound, with soft attacks that come out
    # as gentle swells. Light and kind, one mood for each third of the pack.
    song("pack1_a", "Small Hands", "B", "major", 150,
         dict(lead=(8, 105), lead2=(10, 100, 90), pad=(49, 80), arp=(46, 85, 30), bass=(32, 90)),
         A=("I IV vi V I IV ii V",
            "5:2 3 5 | 6:2 8:2 | 8:1.5 7:.5 6 5 | 5:3 r | 5:2 3 5 | 6:2 4:2 | 3 2 4 6 | 5:3 r"),
         B=("IV V iii vi IV V I I",
            "6 8 10 8 | 9:2 7:2 | 7 8 9 7 | 8:3 r | 6 8 10 11 | 12:2 9:2 | 8:4 | r:4"),
         C=("vi IV I V vi IV ii V",
            "3:2 6:2 | 8:3 6 | 5:2 3:2 | 2:4 | 3:2 6:2 | 8:2 10:2 | 9:2 6:2 | 5:4"),
         form="I A A2 B C B2 A3 B", groove=dict(bass="half", arp="up8", drums="sparse", soft_drums="none", arp2="broken"),
         lead_octave=5, drum_volume=70),
    song("pack1_b", "Paper Boats", "A", "mixolydian", 144,
         dict(lead=(12, 105), lead2=(73, 95, 40), pad=(89, 80), arp=(45, 85, 90), bass=(32, 90)),
         A=("I bVII IV I I bVII IV V",
            "3 5 6 5 | 4:2 2:2 | 1 3 4 6 | 5:3 r | 3 5 6 8 | 7:2 5:2 | 4 3 2 3 | 1:3 r"),
         B=("IV I bVII I IV I V V",
            "6:2 5 4 | 3:2 5:2 | 7:2 6 5 | 3:3 r | 6:2 8 9 | 10:2 8:2 | 7 6 5 4 | 2:3 r"),
         C=("vi IV bVII I vi IV V V",
            "6 5 3 1 | 4:2 6:2 | 7 6 4 2 | 3:3 r | 6 8 10 8 | 8:2 6:2 | 5 9 12 9 | 5:4"),
         form="I A A2 B C B2 A3 B", groove=dict(bass="rootfifth", pad="hold", arp="broken", drums="sparse", soft_drums="none", arp2="up8"),
         drum_volume=70),
    song("pack1_c", "Lanterns", "C#", "major", 138,
         dict(lead=(11, 105), lead2=(40, 95, 40), pad=(48, 85), arp=(8, 80, 90), bass=(32, 90)),
         A=("I iii IV I vi iii IV V",
            "5:2 8:2 | 7 6 5 3 | 4:2 6:2 | 5:4 | 3:2 6:2 | 5 4 3 1 | 2:2 4:2 | 5:4"),
         B=("IV V vi I IV V I I",
            "8:3 9 | 10:2 8:2 | 9:3 8 | 6:4 | 8:3 9 | 10:2 12:2 | 11:2 9:2 | 8:4"),
         C=("ii V I vi ii V IV V",
            "4:3 5 | 6:4 | 5:3 4 | 3:4 | 4:3 6 | 8:4 | 7:3 6 | 5:4"),
         form="I A A2 B C B2 A3 B", groove=dict(bass="half", pad="hold", arp="triplet", drums="none", soft_drums="none", arp2="bells")),

    # The reset pack, "Void": the worlds played back, quiet and strange.
    song("pack2", "Rewind", "A", "minor", 84,
         dict(lead=(10, 110), lead2=(88, 90, 40), pad=(94, 85), arp=(11, 70, 90), bass=(38, 85)),
         A=("i bVII bVI bVII i bVII bVI V",
            "5:2 3:2 | 4:2 2:2 | 3:2 1:2 | 2:4 | 5:2 6:2 | 7:2 5:2 | 6 5 3 2 | 7,:4"),
         B=("iv i iv V iv i bVI V",
            "4 5 6 8 | 5:4 | 4 5 6 8 | 9:4 | 8 7 6 5 | 3:4 | 4 3 1 2 | 7,:4"),
         C=("bVI bIII bVII iv bVI bIII bVII V",
            "8:4 | 7:2 5:2 | 7:2 9:2 | 8:4 | 6:2 8:2 | 5:2 3:2 | 4:2 2:2 | 7#,:4"),
         groove=dict(bass="half", pad="hold", arp="bells", drums="clock", soft_drums="clock", arp2="broken"),
         fills=False),

    # The four songs of the extras: a swing, a waltz, a groove and a lullaby.
    song("level", "Alley Cat", "Bb", "major", 138,
         dict(lead=(66, 105), lead2=(56, 95, 40), pad=(0, 75), arp=(26, 75, 90), bass=(32, 105)),
         A=("I vi ii V I vi ii V",
            "5 3:.5 5:.5 6 5 | 3:2 1:2 | 2 4:.5 2:.5 6, 1 | 2:3 r | 5 3:.5 5:.5 8 7 | 6:2 5:2 | 4 3 2 7, | 1:3 r"),
         B=("IV iv I vi ii V I V7",
            "6 8 6 4 | 6b:2 4:2 | 5 3 1 3 | 6:3 r | 2 4 6 8 | 7:2 5:2 | 8:3 r | 5:.5 6:.5 7 5 r"),
         C=("ii V I vi ii V I V7",
            "2 4 6 8 | 7:1.5 5:.5 3 2 | 1:2 3 5 | 6:3 r | 9 8 6 4 | 5:2 7 2' | 8:3 r | 5 6 7 5"),
         form="I A A2 B C B2 A3 C", groove=dict(bass="walk", pad="charleston", arp="stabs", drums="shuffle", soft_drums="brush", arp2="up8")),
    song("extra2", "Waltz for a Mouse", "G", "harmonic", 152,
         dict(lead=(21, 105), lead2=(40, 100, 40), pad=(45, 80), arp=(46, 80, 90), bass=(32, 100)),
         A=("i iv V i i iv V i i iv V i bVI iv V i",
            "5 4 3 | 2:3 | 4 3 2 | 1:3 | 5 6 7 | 8:3 | 7 6 5 | 4:3 | 5 4 3 | 2:3 | 4 3 2 | 1:3 | 3 4 5 | 6:2 4 | 7, 2 4 | 8:3"),
         B=("bVI bVII bIII bIII iv V i i bVI bVII bIII bIII iv V i V",
            "8:2 7 | 6:3 | 7:2 6 | 5:3 | 4 5 6 | 7:3 | 8:3 | r:3 | 8:2 9 | 10:3 | 9:2 8 | 7:3 | 6 5 4 | 7,:3 | 1:3 | r:3"),
         C=("i bVII bVI V i bVII bVI V",
            "5:2 3 | 4:2 2 | 3:2 1 | 2:3 | 8:2 5 | 4:3 | 6:2 5 | 7:3"),
         groove=dict(bass="waltz", pad="waltz", arp="broken", drums="waltz", soft_drums="waltzbrush", arp2="triplet"),
         meter=3, form="I A B C A2 B2 C"),
    song("extra3", "Night Market", "E", "dorian", 108,
         dict(lead=(7, 100), lead2=(61, 95, 40), pad=(16, 70), arp=(27, 80, 90), bass=(36, 105)),
         A=("i7 IV i7 IV i7 IV bVII v7",
            "1:.5 3:.5 r:.5 4:.5 5 3 | 4:.5 3:.5 1 r:2 | 1:.5 3:.5 r:.5 4:.5 5 7 | 6:.5 5:.5 4 r:2 | 8:.5 7:.5 r:.5 5:.5 6 5 | 4:.5 3:.5 1 r:2 | 3:.5 4:.5 5 7:.5 6:.5 5 | 4:3 r"),
         B=("bIII bVII IV i7 bIII bVII IV v7",
            "5:2 3 5 | 4:2 r 4 | 6:1.5 5:.5 4 2 | 1:3 r | 5:2 7 8 | 9:2 r 8 | 7:1.5 6:.5 5 4 | 5:3 r"),
         C=("i7 bVII bVI v7 i7 bVII bVI v7",
            "1:.5 1:.5 r 3:.5 5:.5 r | 4:.5 4:.5 r 2:2 | 3:.5 3:.5 r 1:.5 3:.5 r | 5:2 r:2 | 8:.5 8:.5 r 7:.5 5:.5 r | 4:.5 4:.5 r 6:2 | 5:.5 5:.5 r 3:.5 1:.5 r | 2:2 r:2"),
         groove=dict(bass="synco", pad="offbeat", arp="stabs", drums="four", soft_drums="halftime", arp2="up16")),
    song("extra4", "Lullaby for Nine", "Eb", "major", 72,
         dict(lead=(0, 105), lead2=(71, 95, 40), pad=(49, 70), arp=(10, 70, 90), bass=(32, 85)),
         A=("I vi IV V I iii IV V",
            "3:2 2 1 | 6,:2 1:2 | 4:2 3 2 | 5:4 | 3:2 4 5 | 7:2 5:2 | 6 5 4 2 | 5:4"),
         B=("IV I ii V IV I IV V",
            "6:2 8:2 | 5:2 3:2 | 4 5 6 4 | 2:4 | 6:2 8:2 | 10:2 8:2 | 6 5 4 3 | 2:4"),
         C=("vi IV I V vi IV ii V",
            "3:2 6:2 | 8:3 6 | 5:2 3:2 | 2:4 | 3:2 6:2 | 8:2 6 4 | 4:2 2:2 | 5,:4"),
         groove=dict(bass="whole", pad="hold", arp="broken", drums="none", soft_drums="none", arp2="bells"),
         form="I A B C A2 B2"),

    # The last level: out of the dark, towards the light.
    song("ending", "Out", "D", "major", 76,
         dict(lead=(52, 105), lead2=(48, 100, 64), pad=(49, 85), arp=(14, 70, 90), bass=(42, 100)),
         A=("vi vi IV IV I I V V",
            "3:3 2 | 1:4 | 1:3 2 | 3:4 | 5:3 4 | 3:2 2:2 | 2:3 1 | 7,:4"),
         B=("IV V vi I IV V I I",
            "4:2 5:2 | 6:2 7:2 | 8:3 7 | 5:4 | 4:2 6:2 | 9:2 8 7 | 8:4 | r:4"),
         C=("ii IV I V ii IV V V",
            "2:3 4 | 6:4 | 5:3 3 | 2:4 | 2:3 4 | 8:2 6:2 | 7:3 5 | 5:4"),
         groove=dict(bass="whole", pad="hold", arp="bells", drums="none", soft_drums="none", arp2="broken"),
         form="I A B C A2 B2", reverb=90),

    # The credits: the title's theme at rest.
    song("credits", "Nine Lives, Again", "C", "major", 92,
         dict(lead=(73, 105), lead2=(40, 100, 40), pad=(48, 80), arp=(0, 80, 90), bass=(32, 95)),
         A=("I V vi IV I V IV V",
            "5, 1 2 3 | 5:2 3:2 | 6 5 3 1 | 2:3 r | 5, 1 2 3 | 5:2 8:2 | 7 6 5 4 | 5:4"),
         B=("vi IV I V vi IV ii V",
            "8:1.5 7:.5 6 5 | 6:2 4:2 | 5:1.5 4:.5 3 1 | 2:3 5, | 6,:1.5 1:.5 4 6 | 5:2 3 1 | 2 3 4 6 | 5:4"),
         C=("IV I V vi IV I ii V",
            "6:3 5 | 3:4 | 2:3 3 | 1:4 | 4:3 5 | 8:4 | 7:3 6 | 5:4"),
         groove=dict(bass="half", arp="broken", drums="brush", soft_drums="none", arp2="triplet")),

    # The ability cinematics' tune: one swell under the glide, played once (about 20 s).
    song("cinematic", "A New Form", "D", "major", 80,
         dict(lead=(60, 105), lead2=(48, 95, 64), pad=(49, 85), arp=(46, 85, 90), bass=(42, 100)),
         A=("I V vi IV ii V I",
            "3:2 5:2 | 7:3 5 | 6:2 8:2 | 8:3 6 | 4:2 6:2 | 5:2 7,:2 | 8:4"),
         B=("I", "1:4"), C=("I", None), form="T", once=True,
         groove=dict(bass="whole", pad="hold", arp="triplet", drums="none"),
         sections=dict(T=dict(chords="I V vi IV ii V I", bass="whole", pad="hold", arp="triplet", drums="none",
                              melody="3:2 5:2 | 7:3 5 | 6:2 8:2 | 8:3 6 | 4:2 6:2 | 5:2 7,:2 | 8:4",
                              double="lead2", energy=2, fill=False))),
]
