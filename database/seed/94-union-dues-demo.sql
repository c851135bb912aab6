-- The demo company's union dues in per cent of the union base, in every income-tax period (the
-- rate screen requires it; an installation enters its own).
UPDATE QH020MS SET LABO_RATE = 1 WHERE LABO_RATE IS NULL;
