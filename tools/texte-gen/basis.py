# Die allgemeinen Texte des Fensters "Die Horoskopelemente": Zeichen, Planeten, Häuser, Aspekte.
# Das Fenster zeigt die Texte, wie sie in der Datei stehen, daher enthalten sie keine Tags.
# Ein Zeilenumbruch im Text wird ein Absatz in der Datei.

ZEICHEN_TEXTE = [
    # Widder
    "Der Widder ist das erste Zeichen des Tierkreises. Die Sonne durchläuft ihn vom Frühlingsanfang bis etwa zum 20. April. Er gehört zum Element Feuer und ist ein kardinales Zeichen, also eines, das Dinge in Gang bringt. Sein Herrscher ist Mars.\n"
    "Der Widder steht für Aufbruch, Mut und den ersten Impuls. Er will handeln, bevor er lange nachdenkt, und misst sich gern mit anderen. Seine Stärken sind Tatkraft, Ehrlichkeit und Begeisterung für das Neue. Seine Schwächen liegen in Ungeduld, Jähzorn und der Neigung, Begonnenes liegen zu lassen, sobald der Reiz des Anfangs verflogen ist.",
    # Stier
    "Der Stier ist das zweite Zeichen des Tierkreises; die Sonne steht etwa vom 21. April bis zum 20. Mai in ihm. Er gehört zum Element Erde und ist ein fixes Zeichen, das Bestehendes bewahrt. Sein Herrscher ist Venus.\n"
    "Der Stier steht für Beständigkeit, Sinnlichkeit und Sicherheit. Er liebt, was sich anfassen und genießen lässt, und baut geduldig auf, was ihm Halt gibt. Zu seinen Stärken zählen Verlässlichkeit, Ausdauer und ein gesunder Sinn für Werte. Schwierig wird es, wenn aus Beständigkeit Sturheit wird oder wenn er am Gewohnten festhält, obwohl eine Veränderung fällig ist.",
    # Zwillinge
    "Die Zwillinge sind das dritte Zeichen des Tierkreises; die Sonne durchläuft sie etwa vom 21. Mai bis zum 21. Juni. Sie gehören zum Element Luft und sind ein veränderliches Zeichen, das sich leicht anpasst. Ihr Herrscher ist Merkur.\n"
    "Die Zwillinge stehen für Neugier, Austausch und Beweglichkeit. Sie sammeln Informationen, knüpfen Kontakte und verbinden Menschen und Ideen miteinander. Ihre Stärken sind ein wacher Verstand, Witz und Sprachgewandtheit. Ihre Schwächen zeigen sich in Unruhe, Oberflächlichkeit und der Schwierigkeit, sich auf eine Sache festzulegen.",
    # Krebs
    "Der Krebs ist das vierte Zeichen des Tierkreises; mit ihm beginnt der Sommer, und die Sonne steht etwa vom 22. Juni bis zum 22. Juli in ihm. Er gehört zum Element Wasser und ist ein kardinales Zeichen. Sein Herrscher ist der Mond.\n"
    "Der Krebs steht für Gefühl, Geborgenheit und Fürsorge. Familie, Herkunft und ein schützendes Zuhause sind ihm wichtig. Er nimmt Stimmungen fein wahr und erinnert sich lange an Erlebtes. Seine Stärken sind Einfühlung, Treue und die Fähigkeit, für andere zu sorgen. Schwierig wird es, wenn er sich hinter seinem Panzer verschanzt, launisch reagiert oder andere mit Fürsorge einengt.",
    # Löwe
    "Der Löwe ist das fünfte Zeichen des Tierkreises; die Sonne steht etwa vom 23. Juli bis zum 23. August in ihm. Er gehört zum Element Feuer und ist ein fixes Zeichen. Sein Herrscher ist die Sonne selbst.\n"
    "Der Löwe steht für Selbstausdruck, Kreativität und Herzenswärme. Er möchte gestalten, gesehen werden und andere mit seiner Lebensfreude anstecken. Seine Stärken sind Großzügigkeit, Mut zum Auftritt und Loyalität. Seine Schwächen liegen in Eitelkeit, Stolz und dem Bedürfnis, immer im Mittelpunkt zu stehen. Reife zeigt er, wenn er andere ebenso strahlen lässt wie sich selbst.",
    # Jungfrau
    "Die Jungfrau ist das sechste Zeichen des Tierkreises; die Sonne durchläuft sie etwa vom 24. August bis zum 23. September. Sie gehört zum Element Erde und ist ein veränderliches Zeichen. Ihr Herrscher ist nach der Überlieferung Merkur.\n"
    "Die Jungfrau steht für Ordnung, Sorgfalt und den praktischen Nutzen. Sie beobachtet genau, ordnet, verbessert und hilft dort, wo konkrete Arbeit gefragt ist. Ihre Stärken sind Fleiß, Genauigkeit und ein gutes Gespür für das Vernünftige und Gesunde. Schwierig wird es, wenn Kritik zur Nörgelei wird oder die Sorge um Einzelheiten den Blick auf das Ganze verstellt.",
    # Waage
    "Die Waage ist das siebte Zeichen des Tierkreises; mit ihr beginnt der Herbst, und die Sonne steht etwa vom 24. September bis zum 23. Oktober in ihr. Sie gehört zum Element Luft und ist ein kardinales Zeichen. Ihr Herrscher ist Venus.\n"
    "Die Waage steht für Ausgleich, Begegnung und Schönheit. Sie sucht das Gleichgewicht zwischen sich und den anderen und hat einen ausgeprägten Sinn für Fairness und Form. Ihre Stärken sind Diplomatie, Charme und die Fähigkeit, Gegensätze zu verbinden. Ihre Schwächen zeigen sich in Unentschlossenheit, in der Abhängigkeit vom Urteil anderer und im Ausweichen vor Konflikten.",
    # Skorpion
    "Der Skorpion ist das achte Zeichen des Tierkreises; die Sonne durchläuft ihn etwa vom 24. Oktober bis zum 22. November. Er gehört zum Element Wasser und ist ein fixes Zeichen. Als Herrscher gelten Mars und in der neueren Astrologie Pluto.\n"
    "Der Skorpion steht für Tiefe, Leidenschaft und Wandlung. Er will den Dingen auf den Grund gehen und scheut weder starke Gefühle noch Krisen. Seine Stärken sind Ausdauer, Durchblick und die Kraft zur Erneuerung. Schwierig wird es, wenn Misstrauen, Eifersucht oder der Wunsch nach Kontrolle die Oberhand gewinnen.",
    # Schütze
    "Der Schütze ist das neunte Zeichen des Tierkreises; die Sonne steht etwa vom 23. November bis zum 21. Dezember in ihm. Er gehört zum Element Feuer und ist ein veränderliches Zeichen. Sein Herrscher ist Jupiter.\n"
    "Der Schütze steht für Weitblick, Zuversicht und die Suche nach Sinn. Er liebt Reisen, Bildung und große Ideen und möchte seinen Horizont ständig erweitern. Seine Stärken sind Offenheit, Humor und Begeisterungsfähigkeit. Seine Schwächen liegen in Übertreibung, Ungeduld mit Einzelheiten und einer gelegentlichen Neigung, anderen seine Überzeugungen aufzudrängen.",
    # Steinbock
    "Der Steinbock ist das zehnte Zeichen des Tierkreises; mit ihm beginnt der Winter, und die Sonne steht etwa vom 22. Dezember bis zum 20. Januar in ihm. Er gehört zum Element Erde und ist ein kardinales Zeichen. Sein Herrscher ist Saturn.\n"
    "Der Steinbock steht für Verantwortung, Ausdauer und Struktur. Er setzt sich langfristige Ziele und arbeitet beharrlich darauf hin. Seine Stärken sind Zuverlässigkeit, Disziplin und ein nüchterner Sinn für das Machbare. Schwierig wird es, wenn Pflichtgefühl in Härte gegen sich und andere umschlägt oder wenn Erfolg wichtiger wird als das eigene Wohlbefinden.",
    # Wassermann
    "Der Wassermann ist das elfte Zeichen des Tierkreises; die Sonne durchläuft ihn etwa vom 21. Januar bis zum 19. Februar. Er gehört zum Element Luft und ist ein fixes Zeichen. Als Herrscher gelten Saturn und in der neueren Astrologie Uranus.\n"
    "Der Wassermann steht für Freiheit, Originalität und Gemeinschaft unter Gleichen. Er denkt gern voraus, stellt Gewohntes infrage und setzt sich für neue Ideen ein. Seine Stärken sind Unabhängigkeit, Erfindungsgeist und Sinn für Freundschaft. Seine Schwächen zeigen sich in kühler Distanz, Eigensinn und einer gewissen Scheu vor zu viel Nähe.",
    # Fische
    "Die Fische sind das zwölfte und letzte Zeichen des Tierkreises; die Sonne steht etwa vom 20. Februar bis zum Frühlingsanfang in ihnen. Sie gehören zum Element Wasser und sind ein veränderliches Zeichen. Als Herrscher gelten Jupiter und in der neueren Astrologie Neptun.\n"
    "Die Fische stehen für Einfühlung, Fantasie und Hingabe. Sie spüren, was unausgesprochen bleibt, und fühlen mit anderen mit. Kunst, Musik und Spiritualität sprechen sie besonders an. Ihre Stärken sind Mitgefühl, Vorstellungskraft und Anpassungsfähigkeit. Schwierig wird es, wenn sie sich in Träumen verlieren, schwer Grenzen ziehen oder der Wirklichkeit ausweichen.",
]

PLANETEN_TEXTE = [
    # Sonne
    "Die Sonne ist das Zentrum des Horoskops. Sie steht für den Wesenskern eines Menschen, für seinen bewussten Willen, seine Lebenskraft und das, womit er sich selbst gleichsetzt. Das Zeichen, in dem die Sonne steht, ist das bekannte Sternzeichen.\n"
    "Die Sonne zeigt, wie jemand sich ausdrücken und entfalten möchte und wofür er Anerkennung sucht. Ihr Haus nennt den Lebensbereich, in dem dieser Selbstausdruck am stärksten gesucht wird. Aspekte zur Sonne zeigen, welche anderen Kräfte den Willen unterstützen oder herausfordern. Die Sonne herrscht über das Zeichen Löwe.",
    # Mond
    "Der Mond steht für das Gefühlsleben, für Bedürfnisse, Stimmungen und die Art, wie ein Mensch spontan reagiert. Er beschreibt, was jemand braucht, um sich geborgen zu fühlen, und welche Erfahrungen aus der Kindheit ihn geprägt haben.\n"
    "Während die Sonne den bewussten Willen zeigt, beschreibt der Mond das, was unwillkürlich geschieht: Gewohnheiten, Launen und das Bedürfnis nach Nähe. Sein Zeichen zeigt die Art der Gefühle, sein Haus den Bereich, in dem jemand emotionale Sicherheit sucht. Der Mond bewegt sich schnell und durchläuft den ganzen Tierkreis in etwa vier Wochen. Er herrscht über das Zeichen Krebs.",
    # Merkur
    "Merkur ist der Planet des Denkens, Lernens und Sprechens. Er beschreibt, wie jemand Informationen aufnimmt, ordnet und weitergibt, wie er spricht, schreibt und verhandelt.\n"
    "Merkur steht der Sonne immer nah und ist deshalb stets im selben oder einem benachbarten Zeichen wie sie zu finden. Sein Zeichen zeigt die Art des Denkens, etwa schnell und direkt oder gründlich und vorsichtig. Sein Haus nennt die Themen, mit denen sich der Verstand am liebsten beschäftigt. Merkur herrscht über Zwillinge und Jungfrau und steht auch für Handel, Verkehr und Austausch aller Art.",
    # Venus
    "Venus ist der Planet der Liebe, der Schönheit und des Genusses. Sie beschreibt, was ein Mensch anziehend findet, wie er Zuneigung zeigt und was ihm Freude macht. Auch der Sinn für Harmonie, Kunst und Werte gehört zu ihr.\n"
    "Venus steht nie weit von der Sonne entfernt. Ihr Zeichen zeigt, wie jemand liebt und genießt, ihr Haus den Lebensbereich, in dem er Harmonie und Freude sucht. Aspekte zu Venus beschreiben, wie leicht oder schwer es fällt, Nähe zuzulassen und den eigenen Wert zu kennen. Venus herrscht über die Zeichen Stier und Waage.",
    # Mars
    "Mars ist der Planet der Tatkraft, des Mutes und der Durchsetzung. Er beschreibt, wie ein Mensch handelt, wie er für seine Ziele kämpft und wie er mit Ärger, Wettbewerb und Konflikten umgeht. Auch Sexualität und körperliche Energie werden ihm zugeordnet.\n"
    "Sein Zeichen zeigt die Art des Handelns, etwa spontan, ausdauernd oder strategisch. Sein Haus nennt den Bereich, in dem jemand besonders aktiv wird. Ein gut integrierter Mars gibt Mut und Entschlusskraft; ein unterdrückter Mars äußert sich leicht als Gereiztheit. Mars herrscht über den Widder und nach der Überlieferung auch über den Skorpion.",
    # Jupiter
    "Jupiter ist der größte Planet unseres Sonnensystems und steht in der Astrologie für Wachstum, Zuversicht und Sinn. Er beschreibt, woran ein Mensch glaubt, wo er sich entfalten kann und wo ihm das Leben großzügig begegnet.\n"
    "Jupiter braucht etwa zwölf Jahre für einen Umlauf und bleibt rund ein Jahr in einem Zeichen. Sein Zeichen zeigt, wie jemand Sinn sucht und Vertrauen entwickelt; sein Haus nennt den Lebensbereich, in dem Wachstum und Lernen am ehesten gelingen. Seine Schattenseite ist die Übertreibung: zu viel Optimismus, zu große Pläne. Jupiter herrscht über den Schützen und nach der Überlieferung über die Fische.",
    # Saturn
    "Saturn ist der Planet der Struktur, der Verantwortung und der Zeit. Er beschreibt die Grenzen eines Menschen, seine Pflichten und Ängste, aber auch die Kraft, durch Ausdauer etwas Dauerhaftes aufzubauen.\n"
    "Saturn braucht etwa 29 Jahre für einen Umlauf. Wo er im Horoskop steht, fällt einem Menschen anfangs vieles schwer; mit der Zeit wächst dort jedoch Können und Sicherheit. Sein Zeichen zeigt, wie jemand mit Regeln und Verantwortung umgeht, sein Haus, wo er Prüfungen erlebt und Reife gewinnt. Saturn herrscht über den Steinbock und nach der Überlieferung über den Wassermann.",
    # Uranus
    "Uranus wurde 1781 entdeckt und steht für Freiheit, Originalität und plötzlichen Wandel. Er beschreibt den Drang, aus festen Bahnen auszubrechen, neue Wege zu gehen und anders zu sein als erwartet.\n"
    "Uranus braucht etwa 84 Jahre für einen Umlauf und bleibt rund sieben Jahre in einem Zeichen; sein Zeichen prägt daher eher eine Generation als den Einzelnen. Persönlich wird er durch sein Haus und seine Aspekte zu den persönlichen Planeten. Dort zeigt sich, wo jemand Unabhängigkeit braucht, Überraschungen erlebt und erfinderisch wird. Uranus gilt in der neueren Astrologie als Herrscher des Wassermanns.",
    # Neptun
    "Neptun wurde 1846 entdeckt und steht für Sehnsucht, Fantasie und Einfühlung. Er beschreibt das Gespür für das Unsichtbare, die Fähigkeit zu träumen und mitzufühlen, aber auch die Neigung zu Täuschung und Flucht.\n"
    "Neptun bleibt etwa vierzehn Jahre in einem Zeichen, das deshalb die Ideale einer Generation beschreibt. Sein Haus und seine Aspekte zeigen, wo ein Mensch besonders empfänglich, inspiriert oder auch leicht zu verwirren ist. Wo Neptun wirkt, sind klare Grenzen schwer zu ziehen. Neptun gilt in der neueren Astrologie als Herrscher der Fische.",
    # Pluto
    "Pluto wurde 1930 entdeckt und steht für Wandlung, Macht und Intensität. Er beschreibt die tiefsten Leidenschaften eines Menschen, seinen Umgang mit Kontrolle und Abhängigkeit und die Kraft, sich nach Krisen zu erneuern.\n"
    "Pluto bewegt sich sehr langsam; sein Zeichen kennzeichnet eine ganze Generation. Persönlich wird er durch sein Haus und seine Aspekte: Dort erlebt jemand Situationen, in denen es um alles oder nichts geht, und dort liegt die Chance zu tiefgreifender Veränderung. Pluto gilt in der neueren Astrologie als Herrscher des Skorpions.",
    # Lilith
    "Lilith, auch Schwarzer Mond genannt, ist kein Himmelskörper, sondern ein berechneter Punkt: der erdferne Punkt der Mondbahn. Ihr Name stammt aus einer alten Überlieferung über eine Frau, die sich nicht unterordnen wollte.\n"
    "In der Deutung steht Lilith für die ungezähmte Seite eines Menschen: für das, was sich nicht anpassen will, was gesellschaftlich wenig Platz hat und deshalb oft verdrängt wird. Ihr Zeichen und ihr Haus zeigen, wo jemand Eigenwillen, Verweigerung oder ungelebte Leidenschaft erlebt. Wer diese Seite anerkennt, gewinnt oft an Kraft und Selbstbestimmung.",
    # Chiron
    "Chiron ist ein kleiner Himmelskörper zwischen Saturn und Uranus, der 1977 entdeckt wurde. Benannt ist er nach einer Gestalt der griechischen Sage, einem weisen Heiler, der selbst an einer Wunde litt, die nie ganz verheilte.\n"
    "In der Deutung steht Chiron für eine verletzliche Stelle im Leben eines Menschen und für die Fähigkeit, aus dieser Erfahrung heraus andere zu verstehen und zu begleiten. Sein Zeichen und sein Haus zeigen, wo jemand besonders empfindlich ist und wo er mit der Zeit Verständnis und Reife gewinnt. Chiron verbindet so Wunde und Heilung.",
    # Mondknoten
    "Die Mondknoten sind die beiden Punkte, an denen die Bahn des Mondes die scheinbare Bahn der Sonne schneidet. Sie liegen einander genau gegenüber; im Horoskop wird meist der aufsteigende Mondknoten angegeben. In ihrer Nähe finden Finsternisse statt.\n"
    "In der Deutung beschreibt der aufsteigende Mondknoten die Richtung, in die ein Mensch wachsen möchte, eine Art Lebensaufgabe. Der gegenüberliegende absteigende Knoten steht für Vertrautes, das leichtfällt, aber nicht mehr weiterführt. Zeichen und Haus des Mondknotens zeigen, wo Begegnungen und Erfahrungen liegen, die einen Menschen auf seinem Weg weiterbringen.",
]

HAUS_TEXTE = [
    "Das erste Haus beginnt am Aszendenten, dem Punkt des Tierkreises, der bei der Geburt im Osten aufging. Es steht für die Person selbst: das Auftreten, den Körper, das Temperament und die Art, wie jemand auf die Welt zugeht.\n"
    "Das Zeichen am Aszendenten und Planeten im ersten Haus prägen den ersten Eindruck, den ein Mensch macht, und die Haltung, mit der er Neues beginnt. Oft beschreiben sie auch, wie jemand in schwierigen Situationen spontan reagiert. Das erste Haus entspricht dem Widder und ist eines der vier Eckhäuser.",
    "Das zweite Haus steht für Besitz, Einkommen und eigene Fähigkeiten, im weiteren Sinn für alles, was einem Menschen Sicherheit gibt. Es fragt, was jemand hat, was er kann und was ihm wirklich etwas wert ist.\n"
    "Planeten im zweiten Haus zeigen, wie jemand mit Geld und Dingen umgeht, welche Talente er nutzen kann und wie er seinen Selbstwert begründet. Das Haus beschreibt Anlagen und Haltungen, keine Voraussagen über Vermögen. Es entspricht dem Zeichen Stier. Ein betontes zweites Haus zeigt, wie wichtig es einem Menschen ist, auf eigenen Füßen zu stehen und sich auf das eigene Können zu verlassen.",
    "Das dritte Haus steht für Kommunikation, Lernen und die nähere Umgebung. Dazu gehören Geschwister, Nachbarn, Schule, kurze Reisen und der alltägliche Austausch mit Menschen.\n"
    "Planeten im dritten Haus zeigen, wie jemand denkt, spricht und lernt, welche Rolle Geschwister und das Umfeld der Kindheit spielen und wie er Informationen sammelt und weitergibt. Ein betontes drittes Haus deutet auf Neugier und Kontaktfreude hin. Das Haus entspricht dem Zeichen Zwillinge. Auch Verträge des Alltags, Briefe, Nachrichten und der tägliche Weg zur Arbeit gehören zu diesem Bereich, der zeigt, wie jemand mit seiner unmittelbaren Umwelt in Verbindung steht.",
    "Das vierte Haus beginnt am tiefsten Punkt des Horoskops, dem Imum Coeli. Es steht für Herkunft, Familie, Zuhause und die innere Heimat eines Menschen, also für das, was ihn verwurzelt.\n"
    "Planeten im vierten Haus beschreiben die Atmosphäre des Elternhauses, das Verhältnis zur Familie und das Bedürfnis nach einem eigenen Ort. Auch das Leben im Alter und der seelische Rückhalt werden diesem Haus zugeordnet. Das vierte Haus ist ein Eckhaus und entspricht dem Krebs. Wer sein viertes Haus versteht, erkennt, woraus er Kraft schöpft, wenn draußen vieles unsicher ist.",
    "Das fünfte Haus steht für Kreativität, Spiel, Lebensfreude und alles, was ein Mensch aus sich heraus schafft. Dazu zählen Hobbys, Liebesabenteuer, Flirts, künstlerischer Ausdruck und Kinder.\n"
    "Planeten im fünften Haus zeigen, was einem Menschen Freude macht, wie er sich selbst darstellt und wie er spielt und liebt. Ein betontes fünftes Haus deutet auf schöpferische Kraft und den Wunsch hin, gesehen zu werden. Das Haus entspricht dem Zeichen Löwe. Wo das fünfte Haus lebendig ist, fällt es leichter, sich ohne Zweck zu freuen und dem Leben spielerisch zu begegnen, auch im Erwachsenenalter.",
    "Das sechste Haus steht für Arbeit, Alltag und tägliche Pflichten, für die Sorge um Körper und Wohlbefinden und für den Dienst an anderen. Auch Kollegen und Haustiere werden ihm zugeordnet.\n"
    "Planeten im sechsten Haus zeigen, wie jemand seinen Alltag gestaltet, welche Art von Arbeit ihn zufrieden macht und wie er mit seinen Kräften haushaltet. Das Haus beschreibt Lebensgewohnheiten, keine Krankheiten; gesundheitliche Fragen gehören zu Ärztin oder Arzt. Das sechste Haus entspricht der Jungfrau. Ein gut gelebtes sechstes Haus macht aus Pflicht eine sinnvolle Routine.",
    "Das siebte Haus beginnt am Deszendenten, dem Punkt gegenüber dem Aszendenten. Es steht für das Gegenüber: Partnerschaft, Ehe, feste Bindungen und Zusammenarbeit, aber auch offene Gegnerschaft.\n"
    "Planeten im siebten Haus zeigen, welche Menschen jemand anzieht, was er in einer Partnerschaft sucht und welche eigenen Seiten er zunächst im anderen entdeckt. Das siebte Haus ist ein Eckhaus und entspricht dem Zeichen Waage. Das siebte Haus ergänzt das erste: Was ein Mensch an sich selbst wenig entwickelt hat, sucht er oft bei einem Partner. Begegnungen dieses Hauses helfen ihm deshalb, sich selbst vollständiger kennenzulernen.",
    "Das achte Haus steht für enge Bindung, gemeinsame Mittel, Erbe und Verpflichtungen, im tieferen Sinn für Krisen, Verluste und Wandlung. Es fragt, worauf sich ein Mensch tief einlässt und was er loslassen muss.\n"
    "Planeten im achten Haus zeigen, wie jemand mit Nähe, Macht und Abhängigkeit umgeht, wie er mit dem Besitz anderer verbunden ist und wie er sich nach Krisen erneuert. Auch Sexualität und die Beschäftigung mit Tod und Tabus gehören zu diesem Haus. Es entspricht dem Skorpion. Dieses Haus verlangt Mut zur Ehrlichkeit.",
    "Das neunte Haus steht für Weltanschauung, Bildung, Reisen in die Ferne und die Suche nach Sinn. Dazu gehören Studium, Religion, Philosophie und die Begegnung mit fremden Kulturen.\n"
    "Planeten im neunten Haus zeigen, woran jemand glaubt, wie er seinen Horizont erweitert und welche Ideale ihn leiten. Ein betontes neuntes Haus deutet auf Wissensdurst, Reiselust und den Wunsch hin, das eigene Leben in einen größeren Zusammenhang zu stellen. Das Haus entspricht dem Schützen. Auch Fragen von Recht und Gerechtigkeit im weiten Sinn, Verlage und Lehre werden diesem Haus zugeordnet.",
    "Das zehnte Haus beginnt am Medium Coeli, dem höchsten Punkt des Horoskops. Es steht für Beruf, Berufung, Ansehen und die Stellung eines Menschen in der Gesellschaft.\n"
    "Planeten im zehnten Haus zeigen, welche Ziele jemand verfolgt, wie er mit Verantwortung und Autorität umgeht und welches Bild die Öffentlichkeit von ihm hat. Oft beschreibt das Haus auch den Einfluss eines Elternteils auf den Lebensweg. Das zehnte Haus ist ein Eckhaus und entspricht dem Steinbock. Es fragt, wofür ein Mensch stehen möchte und welche Spuren er hinterlassen will.",
    "Das elfte Haus steht für Freundschaften, Gruppen und Gleichgesinnte, für Hoffnungen, Ideale und Pläne für die Zukunft. Es fragt, mit wem jemand seine Ziele teilt und was er sich für die Zukunft wünscht.\n"
    "Planeten im elften Haus zeigen, welche Freundschaften einen Menschen prägen, welche Rolle er in Gemeinschaften spielt und wie er sich für gemeinsame Anliegen einsetzt. Ein betontes elftes Haus deutet auf Teamgeist und Zukunftssinn hin. Das Haus entspricht dem Wassermann. Auch Förderer und Vereine gehören in diesen Bereich.",
    "Das zwölfte Haus ist das letzte Haus des Horoskops und liegt direkt vor dem Aszendenten. Es steht für Rückzug, Stille, Besinnung und das Unbewusste, aber auch für Mitgefühl und den Dienst an Schwächeren.\n"
    "Planeten im zwölften Haus wirken oft im Verborgenen: Ihre Kräfte zeigen sich weniger nach außen und werden manchmal erst spät entdeckt. Das Haus beschreibt, wann jemand Ruhe braucht, wo er sich zurückzieht und woraus er geistige Kraft schöpft. Es entspricht den Fischen. Zeiten der Stille stärken es.",
]

ASPEKT_TEXTE = [
    # KON
    "Die Konjunktion ist der Aspekt von 0 Grad: Zwei Planeten stehen im Tierkreis dicht beieinander. Sie ist der stärkste Aspekt, denn ihre Kräfte verschmelzen und wirken wie eine einzige.\n"
    "Ob eine Konjunktion leicht oder schwer erlebt wird, hängt von den beteiligten Planeten ab: Venus und Jupiter vertragen sich gut, Mars und Saturn reiben sich. In jedem Fall bildet eine Konjunktion einen Schwerpunkt im Horoskop. Ein Mensch erlebt die beiden Kräfte kaum getrennt voneinander, und das Thema der Verbindung prägt sein Leben deutlich.",
    # OPP
    "Die Opposition ist der Aspekt von 180 Grad: Zwei Planeten stehen einander im Tierkreis genau gegenüber. Sie gilt als Spannungsaspekt und beschreibt ein Spannungsfeld zwischen zwei Polen.\n"
    "Wer eine Opposition im Horoskop hat, erlebt oft ein Hin und Her zwischen zwei Kräften oder begegnet einer davon zunächst in anderen Menschen. Die Aufgabe besteht darin, beide Seiten als eigene anzuerkennen und einen Ausgleich zu finden. Gelingt das, wird die Opposition zu einer Quelle von Bewusstheit und Weitblick, denn sie zeigt beide Seiten einer Sache.",
    # TRI
    "Das Trigon ist der Aspekt von 120 Grad, ein Drittel des Tierkreises. Die beiden Planeten stehen meist in Zeichen desselben Elements und arbeiten deshalb mühelos zusammen. Das Trigon gilt als der harmonischste Aspekt.\n"
    "Ein Trigon beschreibt eine Begabung, die von selbst fließt: Was die beiden Planeten verbindet, fällt leicht und wirkt natürlich. Gerade deshalb wird es manchmal nicht bewusst genutzt. Wer seine Trigone kennt, kann sie gezielt einsetzen und aus ihnen viel Kraft schöpfen. Wer dagegen nur Trigone hat, lebt oft bequem und muss sich seine Ziele selbst setzen.",
    # QUA
    "Das Quadrat ist der Aspekt von 90 Grad, ein Viertel des Tierkreises. Die beiden Planeten stehen meist in Zeichen, deren Wesen nicht zueinander passt. Das Quadrat gilt als Spannungsaspekt.\n"
    "Ein Quadrat beschreibt eine innere Reibung: Zwei Kräfte wollen Verschiedenes und behindern sich gegenseitig. Das kann Stress, Ungeduld oder wiederkehrende Konflikte mit sich bringen. Zugleich ist das Quadrat ein starker Antrieb zur Entwicklung. Viele Leistungen im Leben entstehen gerade dort, wo ein Mensch gelernt hat, eine solche Spannung fruchtbar zu machen.",
    # SEX
    "Das Sextil ist der Aspekt von 60 Grad, ein Sechstel des Tierkreises. Die beiden Planeten stehen meist in Zeichen verträglicher Elemente, etwa Feuer und Luft oder Erde und Wasser. Das Sextil gilt als harmonischer Aspekt.\n"
    "Ein Sextil beschreibt eine Gelegenheit: Die beiden Kräfte können gut zusammenarbeiten, wenn man sie dazu einlädt. Anders als beim Trigon geschieht das nicht ganz von selbst, sondern verlangt ein wenig Aufmerksamkeit. Sextile stehen für Talente, die sich durch Übung und Austausch entfalten. Oft zeigen sie sich in Begegnungen mit anderen Menschen.",
    # HAQ
    "Das Halbquadrat ist der Aspekt von 45 Grad, die Hälfte eines Quadrats. Es gehört zu den kleineren Spannungsaspekten und wird mit einem engen Orbis gedeutet.\n"
    "Ein Halbquadrat beschreibt eine leise, aber beständige Reibung zwischen zwei Kräften. Sie zeigt sich weniger in großen Konflikten als in Gereiztheit, Unruhe oder dem Gefühl, dass etwas nicht ganz zusammenpasst. Wie jede Spannung kann auch das Halbquadrat zu Handlung anspornen, wenn man es bemerkt und ernst nimmt. Oft wird es erst im Zusammenspiel mit größeren Aspekten deutlich.",
    # AHQ
    "Das Anderthalbquadrat, auch Sesquiquadrat genannt, ist der Aspekt von 135 Grad, ein Quadrat und ein halbes. Es gehört zu den kleineren Spannungsaspekten und wird mit einem engen Orbis gedeutet.\n"
    "Ein Anderthalbquadrat beschreibt eine Spannung, die sich oft plötzlich entlädt: Zwei Kräfte geraten unter Druck, und ein kleiner Anlass genügt, um eine Reaktion auszulösen. Wer diese Verbindung kennt, kann rechtzeitig gegensteuern und die Energie in bewusste Bahnen lenken. Gelassenheit und ein guter Umgang mit Druck sind bei diesem Aspekt besonders hilfreich. Mit der Zeit kann er zu Tatkraft und Entschlossenheit werden.",
    # QNK
    "Der Quincunx, auch Quinkunx genannt, ist der Aspekt von 150 Grad. Die beiden Planeten stehen in Zeichen, die weder Element noch Qualität teilen und einander gleichsam fremd sind. Er wird zu den Spannungsaspekten gezählt.\n"
    "Ein Quincunx beschreibt eine Unvereinbarkeit: Zwei Seiten der Persönlichkeit verstehen einander nicht und verlangen ständige Anpassung. Das äußert sich oft als Unbehagen oder Unsicherheit, ohne dass der Grund gleich klar ist. Die Aufgabe liegt darin, beiden Kräften abwechselnd Raum zu geben und nicht auf eine endgültige Lösung zu warten.",
    # QTL
    "Das Quintil ist der Aspekt von 72 Grad, ein Fünftel des Tierkreises. Es gehört zu den kleineren Aspekten und wird mit einem engen Orbis gedeutet. Die Zahl Fünf gilt in der Astrologie als Zahl der Gestaltung.\n"
    "Ein Quintil beschreibt eine schöpferische Begabung: die Fähigkeit, aus den Kräften der beiden Planeten etwas Eigenes zu formen. Diese Begabung zeigt sich oft in Kunst, Handwerk oder einem besonderen persönlichen Stil. Sie entfaltet sich vor allem, wenn ein Mensch ihr Zeit und Aufmerksamkeit schenkt. Schenkt er ihr diese nicht, bleibt sie verborgen.",
    # BQT
    "Das Biquintil ist der Aspekt von 144 Grad, zwei Fünftel des Tierkreises. Wie das Quintil gehört es zu den kleineren Aspekten der Fünferreihe und wird mit einem engen Orbis gedeutet.\n"
    "Ein Biquintil beschreibt ebenfalls eine schöpferische Anlage, die jedoch weniger nach außen tritt als beim Quintil. Oft zeigt sie sich als besondere Sichtweise oder als Talent, das erst im Lauf des Lebens entdeckt wird. Es verbindet zwei Kräfte auf ungewöhnliche, eigenständige Weise. Manche sehen darin die Fähigkeit, Erfahrungen in eine eigene Form zu bringen und sie anderen zugänglich zu machen.",
    # NON
    "Das Nonagon, auch Novil genannt, ist der Aspekt von 40 Grad, ein Neuntel des Tierkreises. Es gehört zu den kleinen Aspekten und wird nur mit einem sehr engen Orbis berücksichtigt.\n"
    "Ein Nonagon beschreibt eine stille Verbindung zwischen zwei Kräften, die sich oft erst mit zunehmender Reife bemerkbar macht. Es wird mit innerer Entwicklung, Hingabe und dem Reifen einer Anlage in Verbindung gebracht. In der Deutung ergänzt es die großen Aspekte, ohne selbst im Vordergrund zu stehen. Seine Wirkung ist fein und eher innerlich.",
    # HSE
    "Das Halbsextil ist der Aspekt von 30 Grad, ein Zwölftel des Tierkreises. Die beiden Planeten stehen in benachbarten Zeichen, die weder Element noch Qualität teilen. Es gehört zu den kleineren Aspekten.\n"
    "Ein Halbsextil beschreibt eine leichte, oft unbemerkte Verbindung zwischen zwei Kräften. Weil die Zeichen aufeinander folgen, kann die eine Kraft von der anderen lernen, so wie jedes Zeichen auf dem vorigen aufbaut. Das Halbsextil wirkt eher als Anregung denn als Spannung und lädt dazu ein, benachbarte Lebensthemen miteinander zu verbinden.",
]

BASIS = ([("Zeichen %d" % (i + 1), t) for i, t in enumerate(ZEICHEN_TEXTE)]
         + [("Planet %d" % (i + 1), t) for i, t in enumerate(PLANETEN_TEXTE)]
         + [("Haus %d" % (i + 1), t) for i, t in enumerate(HAUS_TEXTE)]
         + [("Aspekt %d" % (i + 1), t) for i, t in enumerate(ASPEKT_TEXTE)])

assert len(BASIS) == 49
