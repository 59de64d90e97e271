DROP VIEW "V_Ort_Land";
DROP VIEW "V_Ort_all";
CREATE VIEW V_Ort_Land AS
SELECT Ort.ID AS "Ort.ID", Ort.Name AS "Ort.Name", Land.ID AS "Land.ID", Land.Name AS "Land.Name"
FROM Ort INNER JOIN Land ON Ort.Land_ID = Land.ID;
CREATE VIEW V_Ort_all AS
SELECT Ort.ID AS "Ort.ID", Ort.Name AS "Ort.Name", Land.ID AS "Land.ID", Land.Name AS "Land.Name", Ort.Länge AS Länge, Ort.Breite AS Breite,
       Zeitzone.ID AS "Zeitzone.ID", Zeitzone.Name_kurz AS Name_kurz,
       Zeitzone.Verschiebung AS Verschiebung
FROM (Ort INNER JOIN Land ON Ort.Land_ID = Land.ID)
     INNER JOIN Zeitzone ON Ort.Zeitzone_ID = Zeitzone.ID;
CREATE TRIGGER V_Ort_all_Delete INSTEAD OF DELETE ON V_Ort_all
BEGIN
  DELETE FROM Ort WHERE ID = OLD."Ort.ID";
END;
DROP INDEX "Land_Landeskennzeichen";
ALTER TABLE "Land" DROP COLUMN "Landeskennzeichen";
ALTER TABLE "Ort" DROP COLUMN "Region";
