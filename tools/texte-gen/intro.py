# Die festen Abschnitte: "Intro" zeigt die Textanzeige beim Öffnen, "Intro_RAD" und "Intro_SOL"
# stehen am Anfang eines Textausdrucks. Der Baustein "Hinweis" wird im Ausdruck einmal eingefügt.

HINWEIS = [
    "Astrologische Deutungen beschreiben Anlagen und Möglichkeiten, keine feststehenden Ereignisse. "
    "Sie ersetzen keinen ärztlichen, rechtlichen oder finanziellen Rat. Was Sie aus Ihren Anlagen "
    "machen, entscheiden Sie selbst.",
]

INTRO_RADIX = {
    "Intro": [
        "<HEAD> Deutungshilfe zum Geburtshoroskop </HEAD>",
        "Klicken Sie in der Aspekttabelle der Datenanzeige auf das Symbol eines Planeten oder auf ein "
        "Aspektfeld. Hier erscheint dann die Deutung: für einen Planeten sein Zeichen und sein Haus, "
        "für ein Aspektfeld die Verbindung der beiden Punkte. Rechts stehen die Stichworte.",
        "Die Texte beschreiben einzelne Bausteine. Ein Horoskop ergibt erst ein Bild, wenn Sie die "
        "Bausteine miteinander vergleichen: Was sich wiederholt, ist wichtig; was sich widerspricht, "
        "zeigt eine Spannung, die zu Ihnen gehört.",
    ],
    "Intro_RAD": [
        "<HEAD> Ihr Geburtshoroskop </HEAD>",
        "Das Geburtshoroskop, auch Radix genannt, zeigt den Himmel im Augenblick Ihrer Geburt, von "
        "Ihrem Geburtsort aus gesehen. Die folgenden Seiten deuten seine Bausteine einzeln:",
        "– <EZ> die Stellung jedes Planeten im Tierkreiszeichen, also die Art, wie eine Kraft wirkt, </EZ>",
        "– <EZ> seine Stellung im Haus, also den Lebensbereich, in dem sie wirkt, </EZ>",
        "– <EZ> und die Aspekte, die Winkel, durch die zwei Kräfte miteinander verbunden sind. </EZ>",
        "Lesen Sie die Texte als Anregung zum Nachdenken über sich selbst. Nicht jeder Satz wird "
        "auf Sie zutreffen; Widersprüche gehören zu jedem Menschen.",
        "<INCLUDE_ONCE>Hinweis</INCLUDE_ONCE>",
    ],
}

INTRO_SOLAR = {
    "Intro": [
        "<HEAD> Deutungshilfe zum Solarhoroskop </HEAD>",
        "Klicken Sie in der Aspekttabelle der Datenanzeige auf das Symbol eines Planeten oder auf ein "
        "Aspektfeld. Für einen Planeten erscheinen seine Stellung im Solar und zum Vergleich seine "
        "Stellung im Geburtshoroskop, für ein Aspektfeld die Verbindung der beiden Punkte im Jahr.",
        "Das Solarhoroskop gilt von einem Geburtstag bis zum nächsten. Es beschreibt die Themen "
        "eines Jahres, nicht Ihr Wesen; dieses zeigt das Geburtshoroskop.",
    ],
    "Intro_SOL": [
        "<HEAD> Ihr Solarhoroskop </HEAD>",
        "Das Solarhoroskop wird für den Augenblick berechnet, in dem die Sonne genau an ihren Ort "
        "bei Ihrer Geburt zurückkehrt. Es begleitet Sie ein Jahr lang und zeigt, welche Lebensbereiche "
        "in dieser Zeit betont sind.",
        "Besonders wichtig sind der Aszendent des Solars, der den Grundton des Jahres angibt, und "
        "das Haus, in dem die Sonne steht: Dort liegt der Schwerpunkt des Jahres. Aspekte, die ein "
        "Thema Ihres Geburtshoroskops wiederholen, verdienen besondere Aufmerksamkeit.",
        "<INCLUDE_ONCE>Hinweis</INCLUDE_ONCE>",
    ],
}
