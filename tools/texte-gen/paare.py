# Eigens geschriebene Kernsätze für die wichtigsten Verbindungen zweier Punkte, je für die
# Konjunktion, harmonische und spannungsvolle Winkel. Sie ersetzen in den Aspekttexten den
# zusammengesetzten zweiten Satz. Schlüssel: die beiden Namen in der Reihenfolge der Punkte.

PAARE = {
    ("Sonne", "Mond"): dict(
        kon="Wille und Gefühl sind bei Ihnen aus einem Guss; was Sie wollen und was Sie brauchen, liegt nah beieinander, doch fällt es Ihnen schwer, sich selbst von außen zu sehen.",
        harm="Was Sie wollen und was Sie brauchen, passt gut zusammen; das schenkt Ihnen innere Ruhe und ein selbstverständliches Gefühl für sich selbst.",
        span="Was Sie wollen und was Sie brauchen, zieht oft in verschiedene Richtungen; Kopf und Bauch müssen sich immer wieder einigen."),
    ("Sonne", "Merkur"): dict(
        kon="Ihr Denken ist ganz von Ihrem Willen geprägt; Sie sprechen aus Überzeugung und identifizieren sich stark mit Ihren Ideen.",
        harm="Sie können gut ausdrücken, wer Sie sind und was Sie wollen.",
        span="Sie können gut ausdrücken, wer Sie sind, neigen aber dazu, Ihre Meinung mit Ihrer Person zu verwechseln."),
    ("Sonne", "Venus"): dict(
        kon="Ihr Wesen hat etwas Gewinnendes; Sie suchen Harmonie und Schönheit und werden dafür gern gemocht.",
        harm="Freundlichkeit und Sinn für Schönheit gehören selbstverständlich zu Ihnen.",
        span="Ihr Wunsch, gemocht zu werden, kann Sie daran hindern, Ihren eigenen Weg zu gehen."),
    ("Sonne", "Mars"): dict(
        kon="Sie sind voller Energie und Unternehmungsgeist; wenn Sie etwas wollen, setzen Sie sich mit Nachdruck dafür ein.",
        harm="Wille und Tatkraft arbeiten Hand in Hand: Sie setzen um, was Sie sich vornehmen.",
        span="Ihr Tatendrang ist groß, Ihre Geduld klein; Konflikte entstehen schnell, bringen Sie aber auch voran."),
    ("Sonne", "Saturn"): dict(
        kon="Sie nehmen das Leben ernst und fühlen sich früh verantwortlich; Selbstvertrauen wächst bei Ihnen langsam, aber dauerhaft.",
        harm="Sie verbinden Ehrgeiz mit Ausdauer und können Schritt für Schritt etwas Bleibendes schaffen.",
        span="Sie zweifeln oft an sich und fordern viel von sich selbst; mit den Jahren wird aus dieser Strenge Stärke."),
    ("Mond", "Merkur"): dict(
        kon="Gefühl und Verstand sind eng verbunden: Sie sprechen, wie Sie fühlen, und denken mit dem Herzen.",
        harm="Sie können gut über Gefühle sprechen und verstehen, was andere bewegt.",
        span="Gefühl und Verstand widersprechen sich manchmal; Sie grübeln, wo Sie eigentlich fühlen möchten."),
    ("Mond", "Venus"): dict(
        kon="Sie sind zärtlich, anhänglich und brauchen Schönheit und Harmonie, um sich wohlzufühlen.",
        harm="Sie schaffen leicht eine angenehme Atmosphäre und zeigen Ihre Zuneigung warm und natürlich.",
        span="Das Bedürfnis nach Geborgenheit und der Wunsch nach Liebe und Genuss wollen nicht immer dasselbe."),
    ("Mond", "Mars"): dict(
        kon="Ihre Gefühle sind heftig und spontan; Sie reagieren schnell, direkt und oft leidenschaftlich.",
        harm="Sie setzen sich mutig für die ein, die Ihnen nahestehen, und handeln aus dem Gefühl heraus sicher.",
        span="Sie reagieren empfindlich und schnell gereizt; Ärger und Verletzung liegen dicht beieinander."),
    ("Mond", "Saturn"): dict(
        kon="Sie halten Ihre Gefühle unter Kontrolle und wirken reifer, als Sie sich fühlen; Sicherheit ist Ihnen sehr wichtig.",
        harm="Sie sind emotional verlässlich und können anderen Halt geben, ohne sich selbst zu verlieren.",
        span="Gefühle zu zeigen fällt Ihnen schwer, und Sie erwarten manchmal zu wenig Trost von anderen."),
    ("Merkur", "Venus"): dict(
        kon="Sie sprechen mit Charme und haben Sinn für schöne Formulierungen, Sprache und Kunst.",
        harm="Sie vermitteln mit freundlichen Worten, wo andere streiten, und haben Sinn für schöne Sprache.",
        span="Sie sagen manchmal lieber das Angenehme als das Wahre."),
    ("Merkur", "Mars"): dict(
        kon="Ihr Verstand ist scharf und schnell; Sie diskutieren gern und geben selten als Erster nach.",
        harm="Sie denken entschlossen und bringen Ihre Gedanken rasch in die Tat.",
        span="Im Gespräch werden Sie leicht scharf; Worte können bei Ihnen zu Waffen werden."),
    ("Venus", "Mars"): dict(
        kon="Liebe und Leidenschaft sind bei Ihnen eins; Sie erleben Anziehung stark und direkt.",
        harm="Zärtlichkeit und Leidenschaft finden bei Ihnen zusammen; Sie wissen, was Sie wollen, und bleiben doch freundlich.",
        span="Zwischen Harmoniebedürfnis und Begehren entsteht eine Spannung, die Beziehungen lebendig, aber auch stürmisch macht."),
    ("Venus", "Saturn"): dict(
        kon="In der Liebe sind Sie vorsichtig und treu; Sie öffnen Ihr Herz langsam, dann aber auf Dauer.",
        harm="Sie suchen in Beziehungen Beständigkeit und sind bereit, für eine Bindung Verantwortung zu tragen.",
        span="Sie fürchten Zurückweisung und halten Gefühle zurück; Vertrauen in die eigene Liebenswürdigkeit wächst mit der Zeit."),
    ("Mars", "Saturn"): dict(
        kon="Ihre Tatkraft ist diszipliniert und zäh; Sie arbeiten ausdauernd, bremsen sich aber manchmal selbst.",
        harm="Sie setzen Ihre Kraft planvoll ein und haben einen langen Atem.",
        span="Sie erleben Phasen, in denen Ihr Antrieb gehemmt scheint; Geduld und ein klarer Plan lösen den Knoten."),
    ("Sonne", "Jupiter"): dict(
        kon="Sie strahlen Zuversicht aus und denken gern in großen Zusammenhängen.",
        harm="Ihr Optimismus und Ihre Großzügigkeit öffnen Ihnen viele Türen.",
        span="Sie neigen dazu, sich zu viel vorzunehmen und die eigenen Kräfte zu überschätzen."),
}
