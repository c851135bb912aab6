-- The refusal of a value that a table's check refuses (the program's triggers of the checked
-- columns, which fire by the check's own condition before it): ORA-20985 in Korean, saying which
-- column of which table takes which values around the value written. The trigger's arguments: the
-- column, the text before the value and the text after it. Only the triggers call it.
CREATE OR REPLACE FUNCTION insa_check_refused() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- (A missing value is shown as nothing: the refusal of a required column says it is missing.)
  RAISE EXCEPTION 'ORA-20985: %', TG_ARGV[1] || COALESCE('''' || (to_jsonb(NEW) ->> TG_ARGV[0]) || '''', '') || TG_ARGV[2];
END
$$;

REVOKE ALL ON FUNCTION insa_check_refused() FROM PUBLIC;
